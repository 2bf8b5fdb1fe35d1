// The fuzz entry points, shared by the libFuzzer executables (fuzz/CMakeLists.txt) and the
// fuzz_replay test that runs the stored corpus and regression inputs through them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Each takes one input, aborts (through FUZZ_CHECK) when an invariant fails and returns 0.
// Exceptions other than the program's own AppError family are left to escape.
int fuzzTextLines(const std::uint8_t* data, std::size_t size);
int fuzzIni(const std::uint8_t* data, std::size_t size);
int fuzzImport(const std::uint8_t* data, std::size_t size);
int fuzzDistributorCode(const std::uint8_t* data, std::size_t size);
int fuzzSexpr(const std::uint8_t* data, std::size_t size);

struct FuzzTarget {
    const char* name; // also the folder name under fuzz/corpus/ and fuzz/regressions/
    int (*run)(const std::uint8_t* data, std::size_t size);
};

inline constexpr std::array<FuzzTarget, 5> kFuzzTargets = {{
    {"fuzz_text_lines", fuzzTextLines},
    {"fuzz_ini", fuzzIni},
    {"fuzz_import", fuzzImport},
    {"fuzz_codes", fuzzDistributorCode},
    {"fuzz_sexpr", fuzzSexpr},
}};

// Prints the failed invariant and aborts, so that libFuzzer and the replay both report it.
// Unlike assert(), it stays active in release builds.
#define FUZZ_CHECK(condition)                                                                      \
    ((condition) ? void(0) : fuzzCheckFailed(#condition, __FILE__, __LINE__))

[[noreturn]] void fuzzCheckFailed(const char* condition, const char* file, int line);

// Qt SQL loads its driver plugin only with an application object; creates one if there is none.
void ensureCoreApplication();
