//! The library's seven kinds and its two routines, as its header declares
//! them, for src/main.rs and for any other crate that depends on this one.

// std::os::raw rather than std::ffi: the C types moved there only in Rust 1.64.
use std::os::raw::c_char;

pub type Boolean = i32; // 32 bits wide, not Rust's one-byte bool
pub type Byte = u8;
pub type Integer = i16;
pub type Long = i32; // the library's Long is int32_t, whatever C's long is
pub type Single = f32;
pub type Double = f64;

#[link(name = "value_exchange")]
extern "C" {
    pub fn GetValues(
        boolean: *mut Boolean,
        byte: *mut Byte,
        integer: *mut Integer,
        long_value: *mut Long,
        single: *mut Single,
        double_value: *mut Double,
        text: *mut c_char,
    );
    pub fn PrintValues(
        boolean: Boolean,
        byte: Byte,
        integer: Integer,
        long_value: Long,
        single: Single,
        double_value: Double,
        text: *const c_char,
    );
}
