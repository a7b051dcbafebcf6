#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace tavlo::test_support {

// Root reads any file whatever its mode bits. Dropping the two DAC capabilities from the effective set
// of this thread makes mode 000 deny root too; the permitted set keeps them, so they come back after.
class NoDacOverride {
public:
    NoDacOverride() {
        if (::geteuid() != 0) {
            m_ok = true;
            return;
        }
        if (!call(SYS_capget, m_saved))
            return;
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
            reduced[cap / 32].effective &= ~(1u << (cap % 32));
        m_ok = m_dropped = call(SYS_capset, reduced);
    }
    ~NoDacOverride() {
        if (m_dropped)
            call(SYS_capset, m_saved);
    }
    NoDacOverride(const NoDacOverride&) = delete;
    NoDacOverride& operator=(const NoDacOverride&) = delete;

    // False when the capabilities could not be dropped, so that mode 000 would not deny this process.
    bool ok() const { return m_ok; }

private:
    static bool call(long number, __user_cap_data_struct* data) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        return ::syscall(number, &header, data) == 0;
    }
    __user_cap_data_struct m_saved[2] = {};
    bool m_ok = false;
    bool m_dropped = false;
};

} // namespace tavlo::test_support
