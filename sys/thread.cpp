#include "sys/thread.hpp"

#include <memory>
#include <pthread.h>

namespace tavlo::sys {

namespace {

using Body = std::move_only_function<void()>;

void* thread_main(void* arg) {
    std::unique_ptr<Body> body(static_cast<Body*>(arg));
    (*body)();
    return nullptr;
}

} // namespace

bool start_detached_thread(std::size_t stack_bytes, std::move_only_function<void()> body) {
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0)
        return false;
    auto owned = std::make_unique<Body>(std::move(body));
    bool started = pthread_attr_setstacksize(&attr, stack_bytes) == 0 &&
                   pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED) == 0;
    pthread_t thread;
    if (started)
        started = pthread_create(&thread, &attr, thread_main, owned.get()) == 0;
    if (started)
        owned.release(); // the thread owns it now
    pthread_attr_destroy(&attr);
    return started;
}

} // namespace tavlo::sys
