//! Links libvalue_exchange from VALUE_EXCHANGE_PREFIX/lib and records that
//! directory as the run path, so the program runs without LD_LIBRARY_PATH.
//! Without the variable the linker and loader search their usual places.
use std::env;

fn main() {
    println!("cargo:rerun-if-env-changed=VALUE_EXCHANGE_PREFIX");
    if let Some(prefix) = env::var_os("VALUE_EXCHANGE_PREFIX") {
        let lib = std::path::Path::new(&prefix).join("lib");
        println!("cargo:rustc-link-search=native={}", lib.display());
        println!("cargo:rustc-link-arg=-Wl,-rpath,{}", lib.display());
    }
}
