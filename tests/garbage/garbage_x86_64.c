/* System V AMD64: the Boolean, Byte, Integer and Long in edi, sil, dx and ecx
 * keep their bits and get the pattern in the rest of rdi, rsi, rdx and rcx;
 * the Single keeps the low 32 bits of xmm0 and gets the pattern in its other
 * 96. The Double, the text and the stack stay as the caller set them. */
__asm__(
    ".text\n"
    ".globl GarbagePrintValues\n"
    ".type GarbagePrintValues, @function\n"
    "GarbagePrintValues:\n"
    "  movabsq $0xa5a5a5a5a5a5a5a5, %rax\n"
    "  movabsq $0xa5a5a5a500000000, %r11\n"
    "  movl %edi, %edi\n"
    "  orq %r11, %rdi\n"
    "  movl %ecx, %ecx\n"
    "  orq %r11, %rcx\n"
    "  movzbl %sil, %esi\n"
    "  movabsq $0xa5a5a5a5a5a5a500, %r10\n"
    "  orq %r10, %rsi\n"
    "  movzwl %dx, %edx\n"
    "  movabsq $0xa5a5a5a5a5a50000, %r10\n"
    "  orq %r10, %rdx\n"
    "  movd %xmm0, %r10d\n"
    "  orq %r11, %r10\n"
    "  movq %r10, %xmm0\n"
    "  movq %rax, %xmm15\n"
    "  punpcklqdq %xmm15, %xmm0\n"
    "  jmp PrintValues@PLT\n"
    ".size GarbagePrintValues, .-GarbagePrintValues\n");
