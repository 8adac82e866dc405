#pragma once

// Marks the upper halves of the x86 vector registers clean. While they are
// dirty (code that used 256-bit registers without clearing them, which a GUI
// application's start-up leaves behind here) every SSE instruction of the
// thread pays for a state transition: pow() runs ten times slower, LAME's
// set-up with it. Called before each piece of synthesis and encoding, since
// library calls in between may dirty them again.
inline void cleanVectorState()
{
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    if (__builtin_cpu_supports("avx"))
        __asm__ volatile("vzeroupper");
#endif
}
