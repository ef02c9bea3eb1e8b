#pragma once

namespace qorvel {

// One command at a time: the capture, the write-back and the conversions let
// the window process events while they run, and nothing may start under them.
class CommandGuard {
public:
    bool busy() const { return running_; }

    // Held by a running command; a second Scope taken meanwhile is not active.
    class Scope {
    public:
        explicit Scope(CommandGuard& guard) : guard_(guard), active_(!guard.running_)
        {
            if (active_) guard_.running_ = true;
        }
        ~Scope()
        {
            if (active_) guard_.running_ = false;
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        bool active() const { return active_; }

    private:
        CommandGuard& guard_;
        bool active_;
    };

private:
    bool running_ = false;
};

}  // namespace qorvel
