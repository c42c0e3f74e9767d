# Rust links the library from its build script. A rustup stand-in on PATH
# without a toolchain is a cargo that cannot run: the probe runs both.
value_exchange_caller(
  NAME "Rust"
  CALLS_THROUGH "its own compiled call (rustc)"
  PACKAGES rustc cargo gcc
  TOOLS cargo rustc cc
  PROBE sh -c "cargo --version && rustc --version"
  PROBE_SAYS "a working cargo"
  EXAMPLE src/main.rs
  EDGE_BUILD env VALUE_EXCHANGE_PREFIX=<prefix>
                 cargo build --offline --locked --release
  EDGE env LD_LIBRARY_PATH=<prefix>/lib ./target/release/rust-edge-caller)
