#pragma once
// A worker's result handed to a window by a posted message, and freed wherever the window never takes it (Windows).
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

// A message that carries a result owns it: lParam is a pointer made by
// `new`, which the receiver takes with takePosted. Shared by a window and the
// workers that post to it. Once the window closes it (at WM_DESTROY), nothing
// more is posted and the results still queued are freed, so a result is
// always taken by the window, freed by its sender or freed at the close.
struct WindowPost {
  explicit WindowPost(HWND to) : window(to) {}
  HWND window = nullptr;
  std::mutex posting;
  bool closed = false;  // guarded by `posting`
};

// What a window shares with one run of a worker: where the run posts, its
// ticket (which its progress carries), and whether the window still wants its
// result: the window sets `cancelled` to drop the run.
struct WorkerRun {
  std::shared_ptr<WindowPost> post;
  std::uint32_t ticket = 0;
  std::atomic<bool> cancelled{false};
};

// Runs a window's worker on a detached thread; without a thread, at once on
// the calling one, whose queue then gets its messages all the same.
void startWorker(const std::function<void()>& work);

// Posts a message that owns nothing (a share done, say); nothing once closed.
void postNote(WindowPost& post, UINT message, WPARAM wParam, LPARAM lParam);

// Takes ownership of the result that a message posted by postResult carries in lParam.
template <typename Result>
std::unique_ptr<Result> takePosted(LPARAM lParam) {
  return std::unique_ptr<Result>(reinterpret_cast<Result*>(lParam));
}

// Posts `result` in lParam (wParam 0). False when the window has closed or
// the post failed: the result is then freed here, on the sender's thread.
template <typename Result>
bool postResult(WindowPost& post, UINT message, std::unique_ptr<Result> result) {
  const std::lock_guard<std::mutex> lock(post.posting);
  if (post.closed) return false;
  if (!PostMessageW(post.window, message, 0, reinterpret_cast<LPARAM>(result.get()))) return false;
  (void)result.release();  // the window's now
  return true;
}

// The window is going: nothing more is posted through `post`. Then
// freeQueued for each kind of result it may still have in its queue.
void closeWindowPost(WindowPost& post);

// The run's share done (0 to 100) in wParam, its ticket in lParam.
void postShareDone(WorkerRun& run, UINT message, int percent);

// The run's result, unless the window has dropped the run (or gone): then
// it is freed here, on the worker's thread.
template <typename Result>
void deliverResult(WorkerRun& run, UINT message, std::unique_ptr<Result> result) {
  if (!run.cancelled) (void)postResult(*run.post, message, std::move(result));
}

// Frees the results of `message` still in the window's queue.
template <typename Result>
void freeQueued(HWND window, UINT message) {
  MSG queued;
  while (PeekMessageW(&queued, window, message, message, PM_REMOVE)) {
    (void)takePosted<Result>(queued.lParam);
  }
}
