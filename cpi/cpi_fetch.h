#pragma once
// The web request of the figures and the rates over WinHTTP, bounded by its own deadline (Windows only).
#include <chrono>
#include <cstddef>
#include <string>

#include "cpi/cpi_endpoint.h"
#include "cpi/cpi_web_answer.h"

inline constexpr std::chrono::milliseconds kCpiPhaseDeadline{8000};
// The answer holds a few kilobytes; reading stops here.
inline constexpr std::size_t kMaxCpiBodyBytes = 1024 * 1024;

// The endpoint that TAVREN_CPI_URL names in this process's environment.
CpiEndpoint cpiEndpointFromEnvironment();

// The endpoint that another source's setting names in the environment
// (webEndpointFromSetting with its default host).
CpiEndpoint webEndpointFromEnvironment(const char16_t* settingName, std::u16string_view defaultHost);

// The answer to the GET request at the endpoint: its status and as much of its
// body as arrived; no status when the endpoint is off or the request fails
// before the response. Each phase (sending, the response headers, every read)
// may take phaseDeadline and the whole request four of them; a request that
// overruns is closed, keeping the part of the body read so far. At most
// kMaxCpiBodyBytes are read. The answer is complete only when the body ended
// of itself, with as many bytes as a Content-Length announced.
CpiWebAnswer fetchCpiJson(const CpiEndpoint& endpoint, std::chrono::milliseconds phaseDeadline);

// The same GET request, with the same bounds, for another path at the endpoint.
CpiWebAnswer fetchWebAnswer(const CpiEndpoint& endpoint, const std::u16string& path,
                            std::chrono::milliseconds phaseDeadline);
