// A stand-in for libpdfvrx32.so that a broken installation could leave
// behind: CREARPDF is missing, and CREARBARRA claims success without writing
// anything. The bridge must turn both into messages.

#include <stdint.h>

extern "C" __attribute__((visibility("default"))) int16_t CREARBARRA(const char *, const char *)
{
    return 0;
}
