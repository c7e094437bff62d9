// SPDX-License-Identifier: GPL-3.0-or-later
// Reference counting and the per-frame autorelease pool.
//
// Every engine object starts with one reference. `autorelease()` hands that
// reference to the pool, which the director drains after each frame; whoever
// wants to keep the object past the frame retains it (a parent retains its
// children, a node its actions). `create<T>(args...)` is the two-step
// construction every object uses: allocate, `init(args...)`, autorelease, or
// destroy and return null when `init` fails.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    uint32_t referenceCount() const { return references_; }

protected:
    Ref() = default;

private:
    uint32_t references_ = 1;
};

// The pool of objects whose creation reference is released after the frame.
class AutoreleasePool {
public:
    static AutoreleasePool& current();
    void add(Ref* object) { objects_.push_back(object); }
    void drain();
    bool contains(const Ref* object) const;

private:
    std::vector<Ref*> objects_;
};

// Allocates T, runs its init with the arguments, and returns it autoreleased;
// a failed init destroys the object and returns null.
template <class T, class... Args>
T* create(Args&&... args) {
    T* object = new T();
    if (object->init(std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

// A retaining pointer for engine objects held by plain C++ owners.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : object_(object) {
        if (object_) object_->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ~RefPtr() {
        if (object_) object_->release();
    }
    RefPtr& operator=(RefPtr other) {
        std::swap(object_, other.object_);
        return *this;
    }
    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    bool operator==(const RefPtr& other) const { return object_ == other.object_; }

private:
    T* object_ = nullptr;
};

}  // namespace engine
