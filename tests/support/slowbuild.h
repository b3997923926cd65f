#pragma once
// How much longer a wall-clock bound may be in this build. Under
// AddressSanitizer the build is unoptimised and every allocation records a
// full stack trace (leak suppressions need them), so a response the user
// gets within 100 ms takes about that long on its own on a busy machine.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr int kSlowBuildFactor = 5;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr int kSlowBuildFactor = 5;
#else
inline constexpr int kSlowBuildFactor = 1;
#endif
#else
inline constexpr int kSlowBuildFactor = 1;
#endif
