#include "engine/core/free_memory.h"

#include <cstdlib>  // first: it defines __GLIBC__, which the test below looks for

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine {

void ReturnFreeMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace engine
