// The posts of a window's workers that own nothing, and the close that ends all posting.
#include "text/window_post.h"

void postNote(WindowPost& post, UINT message, WPARAM wParam, LPARAM lParam) {
  const std::lock_guard<std::mutex> lock(post.posting);
  if (!post.closed) PostMessageW(post.window, message, wParam, lParam);
}

void closeWindowPost(WindowPost& post) {
  const std::lock_guard<std::mutex> lock(post.posting);
  post.closed = true;
}
