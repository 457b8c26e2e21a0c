#pragma once
// The web request for the figures over WinHTTP, bounded by its own deadline (Windows only).
#include <chrono>
#include <cstddef>
#include <string>

#include "cpi/cpi_endpoint.h"

inline constexpr std::chrono::milliseconds kCpiPhaseDeadline{8000};
// The answer holds a few kilobytes; reading stops here.
inline constexpr std::size_t kMaxCpiBodyBytes = 1024 * 1024;

// The endpoint that TAVREN_CPI_URL names in this process's environment.
CpiEndpoint cpiEndpointFromEnvironment();

// The body of the GET request at the endpoint, whatever its status; empty when
// the endpoint is off or the request fails before the body. Each phase (sending,
// the response headers, every read) may take phaseDeadline and the whole
// request four of them; a request that overruns is closed, keeping the part of
// the body read so far. At most kMaxCpiBodyBytes are read.
std::string fetchCpiJson(const CpiEndpoint& endpoint, std::chrono::milliseconds phaseDeadline);

// The request at the environment's endpoint with 8 s per phase.
std::string fetchCpiJson();
