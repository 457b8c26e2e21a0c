// The GET request over WinHTTP in asynchronous mode, so that a server that
// accepts and never answers cannot hold the update: every phase waits on the
// update's own deadline, and a request that overruns is closed.
#include <windows.h>
#include <winhttp.h>

#include <algorithm>
#include <climits>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "cpi/cpi_fetch.h"
#include "text/wide_view.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPhasesPerRequest = 4;
constexpr DWORD kReadChunk = 64 * 1024;
constexpr std::size_t kReservedBody = 32768;
constexpr DWORD kMaxSettingLength = 32768;

// The state that WinHTTP's callback threads share with the update thread.
struct AsyncRequest {
  std::mutex mutex;
  std::condition_variable changed;
  bool done = false;    // the current phase has ended
  bool failed = false;  // ... with an error
  DWORD amount = 0;     // bytes available or read
  std::vector<char> buffer = std::vector<char>(kReadChunk);
};

// WinHTTP holds this copy as the request's context until the handle closes,
// so the state outlives every callback even when the update has given up.
using CallbackOwner = std::shared_ptr<AsyncRequest>;

struct Deadline {
  Clock::time_point whole;
  std::chrono::milliseconds phase;

  Clock::time_point nextPhase() const { return std::min(Clock::now() + phase, whole); }
};

void CALLBACK onRequestStatus(HINTERNET, DWORD_PTR context, DWORD status, LPVOID info,
                              DWORD infoLength) {
  auto* owner = reinterpret_cast<CallbackOwner*>(context);
  if (owner == nullptr) return;
  if (status == WINHTTP_CALLBACK_STATUS_HANDLE_CLOSING) {
    delete owner;  // the last call for this handle
    return;
  }
  AsyncRequest& request = **owner;
  {
    const std::lock_guard<std::mutex> lock(request.mutex);
    switch (status) {
      case WINHTTP_CALLBACK_STATUS_SENDREQUEST_COMPLETE:
      case WINHTTP_CALLBACK_STATUS_HEADERS_AVAILABLE: break;
      case WINHTTP_CALLBACK_STATUS_DATA_AVAILABLE:
        request.amount = info != nullptr ? *static_cast<const DWORD*>(info) : 0;
        break;
      case WINHTTP_CALLBACK_STATUS_READ_COMPLETE: request.amount = infoLength; break;
      case WINHTTP_CALLBACK_STATUS_REQUEST_ERROR: request.failed = true; break;
      default: return;
    }
    request.done = true;
  }
  request.changed.notify_all();
}

// Called before the WinHTTP call that starts a phase (its callback may come
// before that call returns).
void beginPhase(AsyncRequest& request) {
  const std::lock_guard<std::mutex> lock(request.mutex);
  request.done = false;
  request.failed = false;
  request.amount = 0;
}

// The phase's byte count once it has ended well; nothing on an error or when
// the deadline passes first.
std::optional<DWORD> awaitPhase(AsyncRequest& request, Clock::time_point deadline) {
  std::unique_lock<std::mutex> lock(request.mutex);
  if (!request.changed.wait_until(lock, deadline, [&request] { return request.done; })) {
    return std::nullopt;
  }
  if (request.failed) return std::nullopt;
  return request.amount;
}

// The read loop: asks what is available, reads it, appends it; stops at the
// end of the body, at an error, at a deadline or at the size limit, keeping
// what was read before.
std::string readResponseBody(HINTERNET handle, AsyncRequest& request, const Deadline& deadline) {
  std::string body;
  body.reserve(kReservedBody);
  while (body.size() < kMaxCpiBodyBytes) {
    beginPhase(request);
    if (!WinHttpQueryDataAvailable(handle, nullptr)) break;
    const std::optional<DWORD> available = awaitPhase(request, deadline.nextPhase());
    if (!available || *available == 0) break;
    const auto room = static_cast<DWORD>(kMaxCpiBodyBytes - body.size());
    const DWORD wanted = std::min({*available, kReadChunk, room});
    beginPhase(request);
    if (!WinHttpReadData(handle, request.buffer.data(), wanted, nullptr)) break;
    const std::optional<DWORD> read = awaitPhase(request, deadline.nextPhase());
    if (!read || *read == 0) break;
    body.append(request.buffer.data(), std::min(*read, wanted));
  }
  return body;
}

// Sends the request and reads the answer on a handle whose callback is set.
std::string exchange(HINTERNET handle, CallbackOwner* owner, AsyncRequest& request,
                     const Deadline& deadline) {
  const int timeout = static_cast<int>(std::min<long long>(deadline.phase.count(), INT_MAX));
  WinHttpSetTimeouts(handle, timeout, timeout, timeout, timeout);
  beginPhase(request);
  if (!WinHttpSendRequest(handle, WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0,
                          reinterpret_cast<DWORD_PTR>(owner)) ||
      !awaitPhase(request, deadline.nextPhase())) {
    return {};
  }
  beginPhase(request);
  if (!WinHttpReceiveResponse(handle, nullptr) || !awaitPhase(request, deadline.nextPhase())) {
    return {};
  }
  return readResponseBody(handle, request, deadline);
}

std::string requestBody(HINTERNET connection, bool secure, const Deadline& deadline) {
  HINTERNET handle =
      WinHttpOpenRequest(connection, L"GET", asWide(kCpiRequestPath), nullptr, WINHTTP_NO_REFERER,
                         WINHTTP_DEFAULT_ACCEPT_TYPES, secure ? WINHTTP_FLAG_SECURE : 0);
  if (handle == nullptr) return {};
  const auto request = std::make_shared<AsyncRequest>();
  auto* owner = new CallbackOwner(request);
  DWORD_PTR context = reinterpret_cast<DWORD_PTR>(owner);
  const bool attached =
      WinHttpSetOption(handle, WINHTTP_OPTION_CONTEXT_VALUE, &context, sizeof context) &&
      WinHttpSetStatusCallback(
          handle, onRequestStatus,
          WINHTTP_CALLBACK_FLAG_ALL_COMPLETIONS | WINHTTP_CALLBACK_FLAG_HANDLES,
          0) != WINHTTP_INVALID_STATUS_CALLBACK;
  std::string body;
  if (attached) body = exchange(handle, owner, *request, deadline);
  WinHttpCloseHandle(handle);
  if (!attached) delete owner;  // no callback will come to free it
  return body;
}

}  // namespace

CpiEndpoint cpiEndpointFromEnvironment() {
  const DWORD needed = GetEnvironmentVariableW(asWide(kCpiSettingName), nullptr, 0);
  if (needed == 0) return cpiEndpointFromSetting({});
  if (needed > kMaxSettingLength) return cpiWebOff();
  std::u16string value(needed, u'\0');
  const DWORD length = GetEnvironmentVariableW(asWide(kCpiSettingName), asWide(value), needed);
  if (length >= needed) return cpiWebOff();  // changed meanwhile
  value.resize(length);
  return cpiEndpointFromSetting(value);
}

std::string fetchCpiJson(const CpiEndpoint& endpoint, std::chrono::milliseconds phaseDeadline) {
  if (!endpoint.enabled) return {};
  const Deadline deadline{Clock::now() + kPhasesPerRequest * phaseDeadline, phaseDeadline};
  HINTERNET session =
      WinHttpOpen(asWide(kCpiUserAgent), WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                  WINHTTP_NO_PROXY_BYPASS, WINHTTP_FLAG_ASYNC);
  if (session == nullptr) return {};
  std::string body;
  if (HINTERNET connection = WinHttpConnect(session, asWide(endpoint.host), endpoint.port, 0)) {
    body = requestBody(connection, endpoint.secure, deadline);
    WinHttpCloseHandle(connection);
  }
  WinHttpCloseHandle(session);
  return body;
}

std::string fetchCpiJson() { return fetchCpiJson(cpiEndpointFromEnvironment(), kCpiPhaseDeadline); }
