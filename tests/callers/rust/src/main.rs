//! Calls PrintValues once with values at the edges of their kinds: a true
//! other than 1, the largest Byte, a negative Integer, the smallest Long, a
//! negative Single, a Double beyond 64-bit integers, and empty text.

use std::ffi::CStr;
use std::os::raw::c_char;

type Boolean = i32;
type Byte = u8;
type Integer = i16;
type Long = i32;
type Single = f32;
type Double = f64;

#[link(name = "value_exchange")]
extern "C" {
    fn PrintValues(
        boolean: Boolean,
        byte: Byte,
        integer: Integer,
        long_value: Long,
        single: Single,
        double_value: Double,
        text: *const c_char,
    );
}

fn main() {
    let boolean: Boolean = -1;
    let byte: Byte = 255;
    let integer: Integer = -1;
    let long_value: Long = -2147483648;
    let single: Single = -0.5;
    let double_value: Double = 1e20;
    // An empty C string: just the terminator.
    let text: &CStr = CStr::from_bytes_with_nul(b"\0").unwrap();
    unsafe {
        PrintValues(
            boolean,
            byte,
            integer,
            long_value,
            single,
            double_value,
            text.as_ptr(),
        )
    };
}
