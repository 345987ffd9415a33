/* Preloaded into the station by the sanitizer build's Wayland test: no library is unloaded
   before the process ends. LeakSanitizer finds memory through the libraries still mapped at
   exit; EGL closes Mesa's software driver (swrast_dri.so) at the end, and what the driver
   still held through its own globals would then be reported as a leak of an unknown
   module, which no suppression can name. */
int dlclose(void* biblioteca) {
    (void)biblioteca;
    return 0;
}
