// AddressSanitizer defaults for every fuzz target (ASAN_OPTIONS still overrides them). A fuzz run
// makes and frees small buffers millions of times; with the default 256 MB quarantine nearly every
// allocation lands on a fresh page and the page faults cost more than the parsers. 16 MB still
// holds everything freed within one input, which is where a use after free would show.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=16";
}
