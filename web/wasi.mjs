// The few WASI (preview 1) calls that C code's standard output makes, answered
// in the page: what the module writes to descriptors 1 and 2 is kept for the
// page to show; it has no environment, files or clock. Any other call the
// module imports answers "not supported", so a module that needs more still
// loads and fails where it makes the call.

const SUCCESS = 0;
const BADF = 8;
const NOSYS = 52;
const SPIPE = 70;
const FILETYPE_CHARACTER_DEVICE = 2;
const RIGHT_FD_WRITE = 1n << 6n;

export class PageWasi {
  constructor() {
    this.memory = null;
    this.written = new Map([[1, []], [2, []]]);
  }

  // The import object for module, once the instance's memory is set.
  importsFor(module) {
    const calls = {
      fd_write: (fd, iovs, count, writtenAddress) => {
        const chunks = this.written.get(fd);
        if (chunks === undefined) return BADF;
        const view = new DataView(this.memory.buffer);
        let total = 0;
        for (let i = 0; i < count; i++) {
          const address = view.getUint32(iovs + 8 * i, true);
          const length = view.getUint32(iovs + 8 * i + 4, true);
          chunks.push(
              new Uint8Array(this.memory.buffer, address, length).slice());
          total += length;
        }
        view.setUint32(writtenAddress, total, true);
        return SUCCESS;
      },
      fd_fdstat_get: (fd, address) => {
        if (fd > 2) return BADF;
        const view = new DataView(this.memory.buffer);
        view.setUint8(address, FILETYPE_CHARACTER_DEVICE);
        view.setUint16(address + 2, 0, true);
        view.setBigUint64(address + 8, RIGHT_FD_WRITE, true);
        view.setBigUint64(address + 16, 0n, true);
        return SUCCESS;
      },
      fd_seek: () => SPIPE,
      fd_close: () => SUCCESS,
      environ_sizes_get: (countAddress, sizeAddress) => {
        const view = new DataView(this.memory.buffer);
        view.setUint32(countAddress, 0, true);
        view.setUint32(sizeAddress, 0, true);
        return SUCCESS;
      },
      environ_get: () => SUCCESS,
      proc_exit: (code) => {
        throw new Error(`the module exited with status ${code}`);
      },
    };
    const wasi = {};
    for (const {module: from, name, kind} of WebAssembly.Module.imports(
             module)) {
      if (from === 'wasi_snapshot_preview1' && kind === 'function') {
        wasi[name] = calls[name] || (() => NOSYS);
      }
    }
    return {wasi_snapshot_preview1: wasi};
  }

  // Everything written to fd since the last call, as UTF-8 text.
  take(fd) {
    const chunks = this.written.get(fd);
    const bytes = new Uint8Array(chunks.reduce((n, c) => n + c.length, 0));
    let at = 0;
    for (const chunk of chunks) {
      bytes.set(chunk, at);
      at += chunk.length;
    }
    chunks.length = 0;
    return new TextDecoder().decode(bytes);
  }
}
