// Reading the TAVREN_CPI_URL setting into scheme, host and port.
#include "cpi/cpi_endpoint.h"

#include <cstddef>

#include "text/ascii_case.h"

namespace {

constexpr std::size_t kMaxHostLength = 253;
constexpr std::size_t kMaxPortDigits = 5;
constexpr std::uint32_t kMaxPort = 65535;

bool isHostChar(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
         c == u'.' || c == u'-';
}

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// "host[:port][/]" after the scheme; false when it is not of that form.
bool readAuthority(std::u16string_view rest, CpiEndpoint& endpoint) {
  // Only one final slash is dropped: "host/" passes, but "host//" or "host/path" still holds a
  // slash and fails the character check.
  if (!rest.empty() && rest.back() == u'/') rest.remove_suffix(1);
  const std::size_t colon = rest.find(u':');
  // Without a colon the position is npos, so the host is all of the rest.
  const std::u16string_view host = rest.substr(0, colon);
  if (host.empty() || host.size() > kMaxHostLength) return false;
  for (const char16_t c : host) {
    if (!isHostChar(c)) return false;
  }
  // Stored before the port is checked, so after a false return the endpoint may be half filled and
  // must be discarded.
  endpoint.host = std::u16string(host);
  // The port stays as the caller set it for the scheme.
  if (colon == std::u16string_view::npos) return true;
  const std::u16string_view port = rest.substr(colon + 1);
  // Five digits give at most 99999, so the sum below cannot overflow; "00080" reads as 80,
  // "000080" is refused.
  if (port.empty() || port.size() > kMaxPortDigits) return false;
  std::uint32_t value = 0;
  for (const char16_t c : port) {
    if (!isDigit(c)) return false;
    value = value * 10 + static_cast<std::uint32_t>(c - u'0');
  }
  // Checked before the narrowing cast, which would turn 65536 into 0.
  if (value == 0 || value > kMaxPort) return false;
  endpoint.port = static_cast<std::uint16_t>(value);
  return true;
}

}  // namespace

// Host and port keep their defaults, so callers must test enabled first.
CpiEndpoint cpiWebOff() {
  CpiEndpoint endpoint;
  endpoint.enabled = false;
  return endpoint;
}

CpiEndpoint cpiEndpointFromSetting(std::u16string_view setting) {
  return webEndpointFromSetting(setting, kDefaultCpiHost);
}

CpiEndpoint webEndpointFromSetting(std::u16string_view setting, std::u16string_view defaultHost) {
  if (setting.empty()) {
    CpiEndpoint endpoint;
    endpoint.host = std::u16string(defaultHost);
    return endpoint;
  }
  if (equalsNoCase(setting, u"off")) return cpiWebOff();
  const std::size_t separator = setting.find(u"://");
  if (separator == std::u16string_view::npos) return cpiWebOff();
  const std::u16string_view scheme = setting.substr(0, separator);
  CpiEndpoint endpoint;
  if (equalsNoCase(scheme, u"https")) {
    endpoint.secure = true;
    endpoint.port = 443;
  } else if (equalsNoCase(scheme, u"http")) {
    endpoint.secure = false;
    endpoint.port = 80;
  } else {
    return cpiWebOff();
  }
  if (!readAuthority(setting.substr(separator + 3), endpoint)) return cpiWebOff();
  return endpoint;
}
