/*
 * Starts detached pthreads with a chosen stack size. The body moves to the heap, thread_main takes
 * ownership and destroys it after running it, and a refused start hands the body back.
 */
#include "sys/thread.hpp"

#include <memory>
#include <pthread.h>

namespace tavlo::sys {

namespace {

void* thread_main(void* arg) {
    std::unique_ptr<ThreadBody> body(static_cast<ThreadBody*>(arg));
    (*body)();
    return nullptr;
}

} // namespace

bool start_detached_thread(std::size_t stack_bytes, ThreadBody body) {
    return start_detached_thread_or_keep(stack_bytes, body);
}

bool start_detached_thread_or_keep(std::size_t stack_bytes, ThreadBody& body) {
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0)
        return false;
    auto owned = std::make_unique<ThreadBody>(std::move(body));
    bool started = pthread_attr_setstacksize(&attr, stack_bytes) == 0 &&
                   pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED) == 0;
    pthread_t thread;
    if (started)
        started = pthread_create(&thread, &attr, thread_main, owned.get()) == 0;
    if (started)
        owned.release(); // the thread owns it now
    else
        body = std::move(*owned);
    pthread_attr_destroy(&attr);
    return started;
}

} // namespace tavlo::sys
