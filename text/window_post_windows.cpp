// A window's workers: their start, their posts that own nothing, and the close that ends all posting.
#include "text/window_post.h"

#include <system_error>
#include <thread>

void startWorker(const std::function<void()>& work) {
  try {
    std::thread(work).detach();
  } catch (const std::system_error&) {
    work();
  }
}

void postNote(WindowPost& post, UINT message, WPARAM wParam, LPARAM lParam) {
  const std::lock_guard<std::mutex> lock(post.posting);
  if (!post.closed) PostMessageW(post.window, message, wParam, lParam);
}

void postShareDone(WorkerRun& run, UINT message, int percent) {
  postNote(*run.post, message, static_cast<WPARAM>(percent), static_cast<LPARAM>(run.ticket));
}

void closeWindowPost(WindowPost& post) {
  const std::lock_guard<std::mutex> lock(post.posting);
  post.closed = true;
}
