//! Obtains the seven values through GetValues, prints them, and hands them to
//! PrintValues, which prints them again.
//!
//! build.rs adds $PREFIX/lib to the link search path and as the rpath. With
//! PREFIX set to where value-exchange is installed, build and run:
//!   $ VALUE_EXCHANGE_PREFIX="$PREFIX" cargo build --release
//!   $ ./target/release/rust-example

use std::ffi::CStr;
// std::os::raw rather than std::ffi: the C types moved there only in Rust 1.64.
use std::os::raw::{c_char, c_int, c_void};
use std::io::{self, Write};
use std::process::ExitCode;

// The seven kinds, as the header declares them.
type Boolean = i32; // 32 bits wide, not Rust's one-byte bool
type Byte = u8;
type Integer = i16;
type Long = i32; // the library's Long is int32_t, whatever C's long is
type Single = f32;
type Double = f64;

#[link(name = "value_exchange")]
extern "C" {
    fn GetValues(
        boolean: *mut Boolean,
        byte: *mut Byte,
        integer: *mut Integer,
        long_value: *mut Long,
        single: *mut Single,
        double_value: *mut Double,
        text: *mut c_char,
    );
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

// C's own stdout, which PrintValues writes to (glibc and musl name it so).
extern "C" {
    static stdout: *mut c_void;
    fn ferror(stream: *mut c_void) -> c_int;
}

fn run() -> io::Result<()> {
    let mut boolean: Boolean = 0;
    let mut byte: Byte = 0;
    let mut integer: Integer = 0;
    let mut long_value: Long = 0;
    let mut single: Single = 0.0;
    let mut double_value: Double = 0.0;
    let mut buffer: [c_char; 256] = [0; 256];
    unsafe {
        GetValues(
            &mut boolean,
            &mut byte,
            &mut integer,
            &mut long_value,
            &mut single,
            &mut double_value,
            buffer.as_mut_ptr(),
        );
    }
    let text = unsafe { CStr::from_ptr(buffer.as_ptr()) };

    let mut out = io::stdout().lock();
    let truth = if boolean != 0 { "True" } else { "False" };
    writeln!(out, "Boolean: {truth}")?;
    writeln!(out, "Byte: {byte}")?;
    writeln!(out, "Integer: {integer}")?;
    writeln!(out, "Long: {long_value}")?;
    writeln!(out, "Single: {:.5}", f64::from(single))?;
    writeln!(out, "Double: {double_value:.14}")?;
    // The text is 8-bit, not necessarily UTF-8: write its bytes as they are.
    out.write_all(b"String: ")?;
    out.write_all(text.to_bytes())?;
    out.write_all(b"\n\n")?;
    // Rust buffers its own stdout: empty it before C writes to the same file.
    out.flush()?;

    unsafe {
        PrintValues(
            boolean,
            byte,
            integer,
            long_value,
            single,
            double_value,
            text.as_ptr(),
        );
        if ferror(stdout) != 0 {
            return Err(io::Error::last_os_error());
        }
    }
    Ok(())
}

fn main() -> ExitCode {
    match run() {
        Ok(()) => ExitCode::SUCCESS,
        Err(error) => {
            eprintln!("rust-example: write error: {error}");
            ExitCode::FAILURE
        }
    }
}
