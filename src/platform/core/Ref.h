#pragma once
// A weak reference to a scene object or to a component on one. It turns empty when the object is
// removed (at the end of the frame of its removal, or with its scene), so a stale reference is
// detected instead of dereferenced.
#include <cassert>
#include <memory>

namespace ss {

class GameObject;

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  /// `life` is the owning object's lifetime token.
  Ref(T* ptr, std::weak_ptr<const void> life) : ptr_(ptr), life_(std::move(life)) {}
  template <class U>
  Ref(const Ref<U>& other) : ptr_(other.ptr_), life_(other.life_) {}

  /// The target, or nullptr once its object is gone.
  T* Get() const { return ptr_ && !life_.expired() ? ptr_ : nullptr; }
  T* operator->() const {
    T* p = Get();
    assert(p && "reference to a removed scene object");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }
  /// Same target (both may be gone).
  bool Is(const T* p) const { return ptr_ == p && p != nullptr; }

 private:
  template <class U>
  friend class Ref;
  T* ptr_ = nullptr;
  std::weak_ptr<const void> life_;
};

}  // namespace ss
