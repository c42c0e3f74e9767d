//! Calls PrintValues once with values at the edges of their kinds: a true
//! other than 1, the largest Byte, a negative Integer, the smallest Long, a
//! negative Single, a Double beyond 64-bit integers, and empty text.

use rust_example::{Boolean, Byte, Double, Integer, Long, PrintValues, Single};
use std::ffi::CStr;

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
