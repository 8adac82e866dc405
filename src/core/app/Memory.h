#pragma once

// Hands memory the program has freed back to the system where the allocator
// keeps it otherwise (glibc); does nothing elsewhere.
void releaseFreedMemory();
