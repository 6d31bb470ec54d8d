#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace qorv {

class RefCounted;

namespace detail {

// One entry of an object's list of weak references. Holding one allocates nothing.
class WeakLink {
 protected:
  WeakLink() = default;
  ~WeakLink() { PointAt(nullptr); }
  void PointAt(const RefCounted* target);
  const RefCounted* Target() const { return target_; }

 private:
  friend class qorv::RefCounted;
  const RefCounted* target_ = nullptr;
  WeakLink* next_ = nullptr;
};

}  // namespace detail

// The base of counted objects. An object starts with one reference, which MakeRef hands out.
// Its weak references turn null before its destructor begins.
class RefCounted {
 public:
  RefCounted(const RefCounted&) = delete;
  RefCounted& operator=(const RefCounted&) = delete;

  void AddRef() const { ++count_; }
  void Release() const;

 protected:
  RefCounted() = default;
  virtual ~RefCounted();

 private:
  friend class detail::WeakLink;
  void ClearWeakLinks() const;

  mutable uint32_t count_ = 1;
  mutable bool dying_ = false;
  mutable detail::WeakLink* weakLinks_ = nullptr;
};

// Keeps a counted object alive. Made from a plain pointer it adds a reference, so
// `Ref<CControl> self(this);` holds an object across a call that may drop it.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(T* object) : object_(object) {  // NOLINT: the count is in the object, so this is safe
    if (object_ != nullptr) object_->AddRef();
  }
  Ref(const Ref& other) : Ref(other.object_) {}
  Ref(Ref&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  template <typename U>
  Ref(const Ref<U>& other) requires std::convertible_to<U*, T*> : Ref(other.Get()) {}  // NOLINT
  ~Ref() {
    if (object_ != nullptr) object_->Release();
  }

  Ref& operator=(Ref other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }

  // Takes over the reference that a new object starts with.
  static Ref Adopt(T* object) {
    Ref ref;
    ref.object_ = object;
    return ref;
  }

  T* Get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }
  bool operator==(const Ref& other) const { return object_ == other.object_; }
  bool operator==(const T* other) const { return object_ == other; }

 private:
  T* object_ = nullptr;
};

template <typename T, typename... Arguments>
Ref<T> MakeRef(Arguments&&... arguments) {
  return Ref<T>::Adopt(new T(std::forward<Arguments>(arguments)...));
}

// Names a counted object without keeping it alive; null once the object is going.
template <typename T>
class WeakRef : detail::WeakLink {
 public:
  WeakRef() = default;
  WeakRef(T* object) { PointAt(object); }  // NOLINT: stands in for a pointer
  WeakRef(const WeakRef& other) : WeakLink() { PointAt(other.Target()); }

  WeakRef& operator=(const WeakRef& other) {
    PointAt(other.Target());
    return *this;
  }

  T* Get() const { return static_cast<T*>(const_cast<RefCounted*>(Target())); }
  Ref<T> Lock() const { return Get(); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Target() != nullptr; }
  bool operator==(const WeakRef& other) const { return Target() == other.Target(); }
  bool operator==(const T* other) const { return Get() == other; }
};

}  // namespace qorv
