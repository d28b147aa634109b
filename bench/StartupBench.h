#pragma once

// Start-up as a user sees it, on a real display: see StartupBench.cpp.
namespace StartupBench {

// Whether the first argument asks for one of its modes; they run on the platform the
// environment names, not on the offscreen one the other benchmarks use.
bool handles(const char* firstArgument);
int run(int argc, char** argv);

} // namespace StartupBench
