// The TAVREN_CPI_URL setting: the default, off, mirrors and values that are no setting.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "cpi/cpi_endpoint.h"

namespace {

// Feeds setting texts to cpiEndpointFromSetting and compares the endpoint it returns. Each row
// holds one text and the expected fields, and the parameterized test runs once per row. A row
// whose endpoint is disabled has only that flag compared. The longest host that is accepted has a
// test of its own at the end, next to the row for a host one character longer.
struct Setting {
  std::string name;
  std::u16string value;
  bool enabled;
  bool secure;
  std::u16string host;
  std::uint16_t port;
};

// Test names already say which case failed; print only the name.
void PrintTo(const Setting& value, std::ostream* out) { *out << value.name; }

class CpiEndpointFromSetting : public testing::TestWithParam<Setting> {};

TEST_P(CpiEndpointFromSetting, ReplacesSchemeHostAndPort) {
  const Setting& setting = GetParam();
  const CpiEndpoint endpoint = cpiEndpointFromSetting(setting.value);
  EXPECT_EQ(endpoint.enabled, setting.enabled);
  // Past this point a refused setting has nothing to compare, so the false, u"" and 0 in the
  // disabled rows are fillers and not expectations.
  if (!setting.enabled) return;
  EXPECT_EQ(endpoint.secure, setting.secure);
  EXPECT_EQ(endpoint.host, setting.host);
  EXPECT_EQ(endpoint.port, setting.port);
}

const std::u16string kDefault = kDefaultCpiHost;

INSTANTIATE_TEST_SUITE_P(
    Values, CpiEndpointFromSetting,
    testing::Values(
        Setting{"Unset", u"", true, true, kDefault, 443},
        Setting{"Off", u"off", false, false, u"", 0},
        Setting{"OffInCapitals", u"OFF", false, false, u"", 0},
        Setting{"LocalHttpWithPort", u"http://127.0.0.1:8765", true, false, u"127.0.0.1", 8765},
        Setting{"HttpDefaultPort", u"http://mirror.example", true, false, u"mirror.example", 80},
        Setting{"HttpsDefaultPort", u"https://localhost", true, true, u"localhost", 443},
        Setting{"HttpsWithPortAndSlash", u"HTTPS://Mirror-1.example:8443/", true, true,
                u"Mirror-1.example", 8443},
        Setting{"LowestPort", u"http://a:1", true, false, u"a", 1},
        Setting{"HighestPort", u"http://a:65535", true, false, u"a", 65535},
        Setting{"PortZero", u"http://a:0", false, false, u"", 0},
        Setting{"PortTooLarge", u"http://a:65536", false, false, u"", 0},
        Setting{"PortHuge", u"http://a:99999999999999999999", false, false, u"", 0},
        Setting{"PortEmpty", u"http://a:", false, false, u"", 0},
        Setting{"PortNotNumber", u"http://a:80x", false, false, u"", 0},
        Setting{"HostMissing", u"http://", false, false, u"", 0},
        Setting{"HostMissingWithPort", u"https://:443", false, false, u"", 0},
        Setting{"WithPath", u"http://a/api", false, false, u"", 0},
        Setting{"WithUser", u"http://user@a", false, false, u"", 0},
        Setting{"Ipv6Literal", u"http://[::1]:80", false, false, u"", 0},
        Setting{"OtherScheme", u"ftp://a", false, false, u"", 0},
        Setting{"NoScheme", u"127.0.0.1:8765", false, false, u"", 0},
        Setting{"Blanks", u" http://a", false, false, u"", 0},
        Setting{"NonAsciiHost", u"http://zażółć.example", false, false, u"", 0},
        Setting{"Garbage", u"\x01\xFFFF?", false, false, u"", 0},
        Setting{"HostTooLong", u"http://" + std::u16string(254, u'a'), false, false, u"", 0}),
    [](const testing::TestParamInfo<Setting>& test) { return test.param.name; });

TEST(CpiEndpointFromSetting, LongestHostIsTaken) {
  // 253 characters is the limit: the HostTooLong row has 254 and is refused.
  const std::u16string host(253, u'a');
  const CpiEndpoint endpoint = cpiEndpointFromSetting(u"http://" + host);
  EXPECT_TRUE(endpoint.enabled);
  EXPECT_EQ(endpoint.host, host);
}

}  // namespace
