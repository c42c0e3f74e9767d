//! Calls PrintValues once with values at the edges of their kinds: a true
//! other than 1, the largest Byte, a negative Integer, the smallest Long, a
//! negative Single, a Double beyond 64-bit integers, and empty text.

use rust_example::{Boolean, Byte, Double, Integer, Long, PrintValues, Single};
use std::ffi::CStr;

const BOOLEAN: Boolean = -1; // any nonzero Boolean is true
const BYTE: Byte = 255;
const INTEGER: Integer = -1;
const LONG: Long = -2147483648;
const SINGLE: Single = -0.5;
const DOUBLE: Double = 1e20;

fn main() {
    // An empty C string: just the terminator.
    let text: &CStr = CStr::from_bytes_with_nul(b"\0").unwrap();
    unsafe { PrintValues(BOOLEAN, BYTE, INTEGER, LONG, SINGLE, DOUBLE, text.as_ptr()) };
}
