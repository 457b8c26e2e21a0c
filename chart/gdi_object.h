#pragma once
// One owned GDI object (pen, brush, font): deleted when its owner goes, or when it is replaced or let go.
#include <windows.h>

#include <cstddef>
#include <utility>

template <typename Handle>
class OwnedGdiObject {
 public:
  OwnedGdiObject() = default;
  explicit OwnedGdiObject(Handle handle) : handle_(handle) {}
  ~OwnedGdiObject() { reset(); }
  OwnedGdiObject(const OwnedGdiObject&) = delete;
  OwnedGdiObject& operator=(const OwnedGdiObject&) = delete;
  OwnedGdiObject(OwnedGdiObject&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  OwnedGdiObject& operator=(OwnedGdiObject&& other) noexcept {
    if (this != &other) reset(std::exchange(other.handle_, nullptr));
    return *this;
  }
  // Deletes the object now; nothing is owned afterwards.
  OwnedGdiObject& operator=(std::nullptr_t) {
    reset();
    return *this;
  }

  // Deletes the object held (unless it is `handle` itself), then owns `handle`.
  void reset(Handle handle = nullptr) {
    if (handle_ != nullptr && handle_ != handle) DeleteObject(handle_);
    handle_ = handle;
  }
  Handle get() const { return handle_; }
  // Lent wherever the plain handle is taken (WM_SETFONT, WM_CTLCOLOR answers);
  // it stays owned here.
  operator Handle() const { return handle_; }

 private:
  Handle handle_ = nullptr;
};
