#pragma once
// Whether this build runs under AddressSanitizer (the sanitizer build of
// test.sh), where the tests that play whole levels play a sample of them.

namespace deeplight::test {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitizedBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitizedBuild = true;
#else
inline constexpr bool kSanitizedBuild = false;
#endif
#else
inline constexpr bool kSanitizedBuild = false;
#endif

}  // namespace deeplight::test
