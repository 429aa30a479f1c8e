// The GL driver (Mesa's llvmpipe and its JIT) and SDL's GL set-up keep a
// few small allocations for the life of the process; they are not ours, so
// the leak checker of sanitizer builds is told to pass over them.

extern "C" const char* __lsan_default_suppressions() {
  return "leak:libSDL2\n"
         "leak:swrast_dri\n"
         "leak:libLLVM\n"
         "leak:libGLX\n"
         "leak:libEGL\n"
         "leak:libgallium\n"
         "leak:libglapi\n";
}
