#pragma once
// Runs code on a thread with a phone-sized stack, so that deep recursion fails in the test as
// it would on the device.
#include <pthread.h>

#include <cstddef>
#include <functional>

namespace testsupport {

inline void onSmallStack(const std::function<void()>& run, std::size_t bytes = 1024 * 1024) {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, bytes);
  pthread_t thread;
  auto body = [](void* f) -> void* {
    (*static_cast<const std::function<void()>*>(f))();
    return nullptr;
  };
  if (pthread_create(&thread, &attr, body, const_cast<std::function<void()>*>(&run)) == 0)
    pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
}

}  // namespace testsupport
