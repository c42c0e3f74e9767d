//! Obtains the seven values through GetValues, prints them, and hands them to
//! PrintValues, which prints them again.
//!
//! src/lib.rs declares the library's kinds and routines, for this program
//! and for other crates. build.rs adds $PREFIX/lib to the link search path
//! and as the rpath. With PREFIX set to where value-exchange is installed,
//! build and run:
//!   $ VALUE_EXCHANGE_PREFIX="$PREFIX" cargo build --release
//!   $ ./target/release/rust-example

use rust_example::{Boolean, Byte, Double, GetValues, Integer, Long, PrintValues, Single};
use std::ffi::CStr;
use std::io::{self, Write};
// std::os::raw rather than std::ffi: the C types moved there only in Rust 1.64.
use std::os::raw::{c_char, c_int, c_void};
use std::process::ExitCode;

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
