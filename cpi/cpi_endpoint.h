#pragma once
// Where the update asks for the figures: the fixed request and the host setting.
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr char16_t kCpiSettingName[] = u"TAVREN_CPI_URL";
inline constexpr char16_t kDefaultCpiHost[] = u"bdl.stat.gov.pl";
inline constexpr char16_t kCpiRequestPath[] =
    u"/api/v1/data/by-variable/59?format=json&unit-level=0&page-size=40&lang=pl";
inline constexpr char16_t kCpiUserAgent[] = u"tavren/1.0";

struct CpiEndpoint {
  bool enabled = true;  // false: the web step is skipped
  bool secure = true;   // HTTPS
  std::u16string host = kDefaultCpiHost;
  std::uint16_t port = 443;
};

// The endpoint for the value of TAVREN_CPI_URL. Empty (or unset): the default
// HTTPS host on port 443. "off" in any case: no web step. Otherwise
// "http://host[:port]" or "https://host[:port]" with an optional final "/"
// replaces scheme, host and port (80 and 443 when no port is given); a host is
// letters, digits, dots and hyphens, a port 1–65535. Any other value also
// turns the web step off, so a mistyped mirror never sends the request elsewhere.
CpiEndpoint cpiEndpointFromSetting(std::u16string_view setting);

// The same reading for another web source's setting: empty gives its default
// host over HTTPS on port 443.
CpiEndpoint webEndpointFromSetting(std::u16string_view setting, std::u16string_view defaultHost);

// The endpoint of a setting that turns the web step off.
CpiEndpoint cpiWebOff();
