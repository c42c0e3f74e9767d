/* AAPCS64: the Boolean, Byte, Integer and Long in w0, w1, w2 and w3 keep
 * their bits and get the pattern in the rest of x0 to x3; the Single keeps
 * s0 and gets the pattern in the other 96 bits of v0. The Double, the text
 * and the stack stay as the caller set them. */
__asm__(
    ".text\n"
    ".globl GarbagePrintValues\n"
    ".type GarbagePrintValues, %function\n"
    "GarbagePrintValues:\n"
    "  movz x9, #0xa5a5\n"
    "  movk x9, #0xa5a5, lsl #16\n"
    "  movk x9, #0xa5a5, lsl #32\n"
    "  movk x9, #0xa5a5, lsl #48\n"
    "  mov x10, x9\n"
    "  bfxil x10, x0, #0, #32\n"
    "  mov x0, x10\n"
    "  mov x10, x9\n"
    "  bfxil x10, x1, #0, #8\n"
    "  mov x1, x10\n"
    "  mov x10, x9\n"
    "  bfxil x10, x2, #0, #16\n"
    "  mov x2, x10\n"
    "  mov x10, x9\n"
    "  bfxil x10, x3, #0, #32\n"
    "  mov x3, x10\n"
    "  fmov w11, s0\n"
    "  mov x10, x9\n"
    "  bfxil x10, x11, #0, #32\n"
    "  fmov d0, x10\n"
    "  mov v0.d[1], x9\n"
    "  b PrintValues\n"
    ".size GarbagePrintValues, .-GarbagePrintValues\n");
