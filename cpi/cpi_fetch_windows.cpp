// The GET request over WinHTTP in asynchronous mode, every phase bounded by the update's own deadline.
#include <windows.h>
#include <winhttp.h>

#include <algorithm>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cpi/cpi_fetch.h"
#include "text/wide_view.h"

// Asynchronous, so that a server that accepts and never answers cannot hold the update: a request
// that overruns the deadline is closed.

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

struct ReadBody {
  std::string bytes;
  bool ended = false;  // the body ended of itself, not at an error, a deadline or the limit
};

// The read loop: asks what is available, reads it, appends it; stops at the
// end of the body, at an error, at a deadline or at the size limit, keeping
// what was read before.
ReadBody readResponseBody(HINTERNET handle, AsyncRequest& request, const Deadline& deadline) {
  ReadBody body;
  body.bytes.reserve(kReservedBody);
  while (body.bytes.size() < kMaxCpiBodyBytes) {
    beginPhase(request);
    if (!WinHttpQueryDataAvailable(handle, nullptr)) break;
    const std::optional<DWORD> available = awaitPhase(request, deadline.nextPhase());
    if (!available) break;
    if (*available == 0) {
      body.ended = true;
      break;
    }
    const auto room = static_cast<DWORD>(kMaxCpiBodyBytes - body.bytes.size());
    const DWORD wanted = std::min({*available, kReadChunk, room});
    beginPhase(request);
    if (!WinHttpReadData(handle, request.buffer.data(), wanted, nullptr)) break;
    const std::optional<DWORD> read = awaitPhase(request, deadline.nextPhase());
    if (!read) break;
    if (*read == 0) {
      body.ended = true;
      break;
    }
    body.bytes.append(request.buffer.data(), std::min(*read, wanted));
  }
  return body;
}

struct HeaderValue {
  bool present = false;
  std::wstring text;  // empty when longer than any value we read
};

HeaderValue responseHeader(HINTERNET handle, DWORD query) {
  wchar_t text[64];
  DWORD size = sizeof text;
  if (WinHttpQueryHeaders(handle, query, WINHTTP_HEADER_NAME_BY_INDEX, text, &size,
                          WINHTTP_NO_HEADER_INDEX)) {
    return {true, std::wstring(text, size / sizeof(wchar_t))};
  }
  return {GetLastError() != ERROR_WINHTTP_HEADER_NOT_FOUND, {}};
}

std::uint32_t statusCode(HINTERNET handle) {
  DWORD status = 0;
  DWORD size = sizeof status;
  if (!WinHttpQueryHeaders(handle, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                           WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX)) {
    return 0;
  }
  return status;
}

// The byte count a Content-Length header announces; nothing when it is not a
// plain decimal number.
std::optional<std::uint64_t> announcedLength(const std::wstring& header) {
  if (header.empty() || header.size() > 19) return std::nullopt;
  std::uint64_t length = 0;
  for (const wchar_t c : header) {
    if (c < L'0' || c > L'9') return std::nullopt;
    length = length * 10 + static_cast<std::uint64_t>(c - L'0');
  }
  return length;
}

// Whether a body that ended of itself is the whole of it. A connection that
// breaks off may look like a normal end, so the bytes are counted against the
// Content-Length. A chunked body carries its own end: where WinHTTP sees the
// connection close before the final chunk as a failed read, the body did not
// end of itself; where it reports a plain end instead (as Wine's does), the
// cut body passes here, and only the document's own end, which the JSON reader
// demands, tells it from a whole one.
bool isWholeBody(HINTERNET handle, const ReadBody& body) {
  if (!body.ended) return false;
  if (responseHeader(handle, WINHTTP_QUERY_TRANSFER_ENCODING).present) return true;
  const HeaderValue header = responseHeader(handle, WINHTTP_QUERY_CONTENT_LENGTH);
  if (!header.present) return true;  // the body ends where the connection does
  const std::optional<std::uint64_t> length = announcedLength(header.text);
  return length && *length == body.bytes.size();
}

// Sends the request and reads the answer on a handle whose callback is set.
CpiWebAnswer exchange(HINTERNET handle, CallbackOwner* owner, AsyncRequest& request,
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
  CpiWebAnswer answer;
  answer.status = statusCode(handle);
  ReadBody body = readResponseBody(handle, request, deadline);
  answer.complete = isWholeBody(handle, body);
  answer.body = std::move(body.bytes);
  return answer;
}

CpiWebAnswer requestAnswer(HINTERNET connection, const std::u16string& path, bool secure,
                           const Deadline& deadline) {
  HINTERNET handle =
      WinHttpOpenRequest(connection, L"GET", asWide(path), nullptr, WINHTTP_NO_REFERER,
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
  CpiWebAnswer answer;
  if (attached) answer = exchange(handle, owner, *request, deadline);
  WinHttpCloseHandle(handle);
  if (!attached) delete owner;  // no callback will come to free it
  return answer;
}

}  // namespace

CpiEndpoint cpiEndpointFromEnvironment() {
  return webEndpointFromEnvironment(kCpiSettingName, kDefaultCpiHost);
}

CpiEndpoint webEndpointFromEnvironment(const char16_t* settingName, std::u16string_view defaultHost) {
  const DWORD needed = GetEnvironmentVariableW(asWide(settingName), nullptr, 0);
  if (needed == 0) return webEndpointFromSetting({}, defaultHost);
  if (needed > kMaxSettingLength) return cpiWebOff();
  std::u16string value(needed, u'\0');
  const DWORD length = GetEnvironmentVariableW(asWide(settingName), asWide(value), needed);
  if (length >= needed) return cpiWebOff();  // changed meanwhile
  value.resize(length);
  return webEndpointFromSetting(value, defaultHost);
}

CpiWebAnswer fetchCpiJson(const CpiEndpoint& endpoint, std::chrono::milliseconds phaseDeadline) {
  return fetchWebAnswer(endpoint, kCpiRequestPath, phaseDeadline);
}

CpiWebAnswer fetchWebAnswer(const CpiEndpoint& endpoint, const std::u16string& path,
                            std::chrono::milliseconds phaseDeadline) {
  if (!endpoint.enabled) return {};
  const Deadline deadline{Clock::now() + kPhasesPerRequest * phaseDeadline, phaseDeadline};
  HINTERNET session =
      WinHttpOpen(asWide(kCpiUserAgent), WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                  WINHTTP_NO_PROXY_BYPASS, WINHTTP_FLAG_ASYNC);
  if (session == nullptr) return {};
  CpiWebAnswer answer;
  if (HINTERNET connection = WinHttpConnect(session, asWide(endpoint.host), endpoint.port, 0)) {
    answer = requestAnswer(connection, path, endpoint.secure, deadline);
    WinHttpCloseHandle(connection);
  }
  WinHttpCloseHandle(session);
  return answer;
}
