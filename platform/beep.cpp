// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "beep.h"

#include <dlfcn.h>
#include <pulse/pulseaudio.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <numbers>
#include <thread>
#include <vector>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int SampleRate = 44100;
// A small target buffer keeps the server's latency, and with it the wait
// for the end of a tone, at a few milliseconds. Left to its default the
// server buffers about two seconds and a drain waits that long.
constexpr int TargetBufferMs = 10;
// How long Beep may wait past the tone for the server to confirm the end.
constexpr int DrainGraceMs = 8;
constexpr int ReconnectIntervalMs = 1000;
// How long a tone may wait for a connection that is on its way.
constexpr int ConnectWaitMs = 5;
// A connection attempt still unanswered after this long: the server does
// not answer.
constexpr int NoAnswerMs = 1000;
// How long a tone waits for the last one's end to be confirmed, beyond its
// own wait, before the server counts as stalled.
constexpr int StallGraceMs = 30;

// Why tones are silent; each is said once a run.
enum class Silence : unsigned
{
    NoLibrary = 1,
    NoThread = 2,
    NoServer = 4,
    NoDevice = 8,
    NoAnswer = 16,
    Stalled = 32
};

// The sound library is loaded when the tones are prepared, on a thread of
// its own, rather than with the program: it brings a dozen codec
// libraries with it, and loading them all before main() would hold back
// the window by about a millisecond and a half.
#define PULSE_FUNCTIONS(X)                                                                         \
    X(pa_context_connect)                                                                          \
    X(pa_context_errno)                                                                            \
    X(pa_context_disconnect)                                                                       \
    X(pa_context_get_state)                                                                        \
    X(pa_context_new)                                                                              \
    X(pa_context_set_state_callback)                                                               \
    X(pa_context_unref)                                                                            \
    X(pa_gettimeofday)                                                                             \
    X(pa_operation_unref)                                                                          \
    X(pa_stream_connect_playback)                                                                  \
    X(pa_stream_disconnect)                                                                        \
    X(pa_stream_drain)                                                                             \
    X(pa_stream_flush)                                                                             \
    X(pa_stream_get_state)                                                                         \
    X(pa_stream_new)                                                                               \
    X(pa_stream_set_state_callback)                                                                \
    X(pa_stream_unref)                                                                             \
    X(pa_stream_write)                                                                             \
    X(pa_threaded_mainloop_free)                                                                   \
    X(pa_threaded_mainloop_get_api)                                                                \
    X(pa_threaded_mainloop_lock)                                                                   \
    X(pa_threaded_mainloop_new)                                                                    \
    X(pa_threaded_mainloop_start)                                                                  \
    X(pa_threaded_mainloop_stop)                                                                   \
    X(pa_threaded_mainloop_unlock)                                                                 \
    X(pa_timeval_add)

struct PulseLibrary
{
#define PULSE_DECLARE(name) decltype(&::name) name = nullptr;
    PULSE_FUNCTIONS(PULSE_DECLARE)
#undef PULSE_DECLARE

    // Kept loaded for the rest of the run: the sound thread's code lives there.
    bool load()
    {
        void *library = dlopen("libpulse.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return false;
#define PULSE_RESOLVE(name)                                                                        \
    if (!(name = reinterpret_cast<decltype(name)>(dlsym(library, #name))))                         \
        return false;
        PULSE_FUNCTIONS(PULSE_RESOLVE)
#undef PULSE_RESOLVE
        return true;
    }
};

// The connection lives on PulseAudio's own thread, so that connecting,
// reconnecting and waiting never block the user interface; Beep only
// writes the tone and waits for the drain.
class ToneOutput
{
public:
    static ToneOutput &instance()
    {
        static ToneOutput output;
        return output;
    }

    // Loads the library and connects on a thread of its own; a tone asked
    // for meanwhile waits for the loading, then at most ConnectWaitMs.
    void prepare()
    {
        std::call_once(m_prepared, [this] { m_loader = std::thread([this] { start(); }); });
    }

    void start()
    {
        std::call_once(m_started, [this] {
            if (!pa.load()) {
                warn(Silence::NoLibrary);
                return;
            }
            m_loop = pa.pa_threaded_mainloop_new();
            if (!m_loop || pa.pa_threaded_mainloop_start(m_loop) < 0) {
                warn(Silence::NoThread);
                return;
            }
            pa.pa_threaded_mainloop_lock(m_loop);
            connect();
            pa.pa_threaded_mainloop_unlock(m_loop);
        });
    }

    void play(int frequencyHz, int durationMs)
    {
        start();
        if (!m_loop || durationMs <= 0)
            return;
        const std::vector<float> tone = synthesize(frequencyHz, durationMs);
        // The deadline, not the server, decides the longest wait, counted
        // from the call: whatever happens to the server meanwhile, the call
        // never hangs, and waiting for the last tone takes from it.
        const auto deadline = Clock::now() + std::chrono::milliseconds(durationMs + DrainGraceMs);

        {
            std::unique_lock lock(m_mutex);
            m_changed.wait_for(lock, std::chrono::milliseconds(ConnectWaitMs),
                               [this] { return m_ready || !m_connecting; });
            if (!m_ready) {
                const bool unanswered = m_connecting && Clock::now() - m_connectStarted >
                                                            std::chrono::milliseconds(NoAnswerMs);
                const Silence why = unanswered ? Silence::NoAnswer : m_failure;
                lock.unlock();
                if (!m_connecting || unanswered)
                    warn(why);
                return;
            }
            if (m_stalled)
                return;
            // The last tone's end was never confirmed: the server stopped
            // answering. What it was sent must not play when it comes
            // back, a tone long after its sort, so it is dropped.
            const auto grace =
                std::min(deadline, Clock::now() + std::chrono::milliseconds(StallGraceMs));
            if (!m_changed.wait_until(lock, grace, [this] { return !m_draining; })) {
                m_stalled = true;
                lock.unlock();
                pa.pa_threaded_mainloop_lock(m_loop);
                if (m_stream)
                    release(pa.pa_stream_flush(m_stream, &ToneOutput::onAnswered, this));
                pa.pa_threaded_mainloop_unlock(m_loop);
                warn(Silence::Stalled);
                return;
            }
            m_draining = true;
        }
        pa.pa_threaded_mainloop_lock(m_loop);
        if (!m_stream || pa.pa_stream_get_state(m_stream) != PA_STREAM_READY) {
            pa.pa_threaded_mainloop_unlock(m_loop);
            setDraining(false);
            return;
        }
        pa.pa_stream_write(m_stream, tone.data(), tone.size() * sizeof(float), nullptr, 0,
                           PA_SEEK_RELATIVE);
        release(pa.pa_stream_drain(m_stream, &ToneOutput::onAnswered, this));
        pa.pa_threaded_mainloop_unlock(m_loop);

        std::unique_lock lock(m_mutex);
        m_changed.wait_until(lock, deadline, [this] { return !m_draining; });
    }

private:
    ToneOutput() = default;

    // The sound thread is stopped before the members its callbacks use go.
    ~ToneOutput()
    {
        if (m_loader.joinable())
            m_loader.join();
        if (!m_loop)
            return;
        pa.pa_threaded_mainloop_lock(m_loop);
        dropConnection();
        pa.pa_threaded_mainloop_unlock(m_loop);
        pa.pa_threaded_mainloop_stop(m_loop);
        pa.pa_threaded_mainloop_free(m_loop);
    }

    static std::vector<float> synthesize(int frequencyHz, int durationMs)
    {
        const int frames = SampleRate * durationMs / 1000;
        std::vector<float> samples(static_cast<std::size_t>(frames));
        // Short ramps at both ends keep the edges from clicking.
        const int ramp = std::min(frames / 4, SampleRate / 1000);
        for (int i = 0; i < frames; ++i) {
            float gain = 0.5f;
            if (i < ramp)
                gain *= static_cast<float>(i) / ramp;
            else if (frames - i <= ramp)
                gain *= static_cast<float>(frames - i) / ramp;
            samples[i] = gain * static_cast<float>(
                                    std::sin(2 * std::numbers::pi * frequencyHz * i / SampleRate));
        }
        return samples;
    }

    void warn(Silence why)
    {
        const auto bit = static_cast<unsigned>(why);
        if (m_warnedSilences.fetch_or(bit) & bit)
            return;
        static constexpr struct
        {
            Silence why;
            const char *text;
        } texts[] = {
            {Silence::NoLibrary, "cannot load the sound library libpulse.so.0; tones are silent"},
            {Silence::NoThread, "cannot start the sound thread"},
            {Silence::NoServer, "no sound server; tones are silent until one is there"},
            {Silence::NoDevice,
             "the sound server has no output device; tones are silent until it has one"},
            {Silence::NoAnswer, "the sound server does not answer; tones are silent until it does"},
            {Silence::Stalled,
             "the sound server stopped answering; tones are dropped until it answers again"},
        };
        const char *text = "";
        for (const auto &t : texts)
            if (t.why == why)
                text = t.text;
        std::fprintf(stderr, "colorpalette: %s\n", text);
    }

    // Its answer still comes to the callback it was given; the loop is
    // locked.
    void release(pa_operation *operation)
    {
        if (operation)
            pa.pa_operation_unref(operation);
    }

    void setDraining(bool draining)
    {
        {
            std::lock_guard guard(m_mutex);
            m_draining = draining;
        }
        m_changed.notify_all();
    }

    // Runs on the sound thread, or with the loop locked.
    void connect()
    {
        dropConnection();
        setState(false, true);
        {
            std::lock_guard guard(m_mutex);
            m_connectStarted = Clock::now();
        }
        m_context = pa.pa_context_new(pa.pa_threaded_mainloop_get_api(m_loop), "Colour Palette");
        pa.pa_context_set_state_callback(m_context, &ToneOutput::onContextState, this);
        if (pa.pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            scheduleReconnect();
    }

    void dropConnection()
    {
        {
            // Nothing is waiting on the old stream any more.
            std::lock_guard guard(m_mutex);
            m_draining = m_stalled = false;
        }
        m_changed.notify_all();
        if (m_stream) {
            pa.pa_stream_set_state_callback(m_stream, nullptr, nullptr);
            pa.pa_stream_disconnect(m_stream);
            pa.pa_stream_unref(m_stream);
            m_stream = nullptr;
        }
        if (m_context) {
            pa.pa_context_set_state_callback(m_context, nullptr, nullptr);
            pa.pa_context_disconnect(m_context);
            pa.pa_context_unref(m_context);
            m_context = nullptr;
        }
    }

    void scheduleReconnect()
    {
        if (m_reconnectPending)
            return;
        m_reconnectPending = true;
        pa_mainloop_api *api = pa.pa_threaded_mainloop_get_api(m_loop);
        timeval when{};
        pa.pa_timeval_add(pa.pa_gettimeofday(&when), ReconnectIntervalMs * PA_USEC_PER_MSEC);
        api->time_new(api, &when, &ToneOutput::onReconnectTimer, this);
    }

    void openStream()
    {
        const pa_sample_spec spec{PA_SAMPLE_FLOAT32NE, SampleRate, 1};
        m_stream = pa.pa_stream_new(m_context, "Beep", &spec, nullptr);
        if (!m_stream)
            return;
        const uint32_t bytesPerMs = SampleRate * sizeof(float) / 1000;
        pa_buffer_attr attr{};
        attr.maxlength = static_cast<uint32_t>(-1);
        attr.tlength = TargetBufferMs * bytesPerMs;
        attr.prebuf = static_cast<uint32_t>(-1);
        attr.minreq = static_cast<uint32_t>(-1);
        attr.fragsize = static_cast<uint32_t>(-1);
        pa.pa_stream_set_state_callback(m_stream, &ToneOutput::onStreamState, this);
        pa.pa_stream_connect_playback(m_stream, nullptr, &attr, PA_STREAM_ADJUST_LATENCY, nullptr,
                                      nullptr);
    }

    static void onContextState(pa_context *context, void *self)
    {
        auto *output = static_cast<ToneOutput *>(self);
        switch (output->pa.pa_context_get_state(context)) {
        case PA_CONTEXT_READY:
            output->openStream();
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            output->setFailure(Silence::NoServer);
            output->setState(false, false);
            output->scheduleReconnect();
            break;
        default:
            break;
        }
    }

    static void onStreamState(pa_stream *stream, void *self)
    {
        auto *output = static_cast<ToneOutput *>(self);
        const pa_stream_state_t state = output->pa.pa_stream_get_state(stream);
        if (state == PA_STREAM_READY) {
            output->setState(true, false);
        } else if (state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED) {
            // A server with nothing to play on refuses the stream.
            const bool noDevice = output->pa.pa_context_errno(output->m_context) == PA_ERR_NOENTITY;
            output->setFailure(noDevice ? Silence::NoDevice : Silence::NoServer);
            output->setState(false, false);
            output->scheduleReconnect();
        }
    }

    // The server has played the tone, or dropped what it was sent: either
    // way it answers again.
    static void onAnswered(pa_stream *, int, void *self)
    {
        auto *output = static_cast<ToneOutput *>(self);
        {
            std::lock_guard guard(output->m_mutex);
            output->m_draining = output->m_stalled = false;
        }
        output->m_changed.notify_all();
    }

    void setFailure(Silence why)
    {
        std::lock_guard guard(m_mutex);
        m_failure = why;
    }

    void setState(bool ready, bool connecting)
    {
        {
            std::lock_guard guard(m_mutex);
            m_ready = ready;
            m_connecting = connecting;
        }
        m_changed.notify_all();
    }

    static void onReconnectTimer(pa_mainloop_api *api, pa_time_event *event, const timeval *,
                                 void *self)
    {
        api->time_free(event);
        auto *output = static_cast<ToneOutput *>(self);
        output->m_reconnectPending = false;
        output->connect();
    }

    PulseLibrary pa;
    std::once_flag m_prepared;
    std::thread m_loader;
    std::once_flag m_started;
    pa_threaded_mainloop *m_loop = nullptr;
    pa_context *m_context = nullptr;
    pa_stream *m_stream = nullptr;
    // What Beep waits for, set from the sound thread.
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_ready = false;                  // a stream is ready for tones
    bool m_connecting = false;             // a connection attempt is under way
    bool m_draining = false;               // the last tone's end is not yet confirmed
    bool m_stalled = false;                // the server stopped answering; tones are dropped
    Silence m_failure = Silence::NoServer; // why no stream is ready
    Clock::time_point m_connectStarted;
    std::atomic<unsigned> m_warnedSilences{0};
    bool m_reconnectPending = false;
};

} // namespace

namespace {
BeepListener beepListener = nullptr;
}

void SetBeepListener(BeepListener listener)
{
    beepListener = listener;
}

void Beep(int frequencyHz, int durationMs)
{
    if (beepListener)
        beepListener(frequencyHz, durationMs);
    ToneOutput::instance().play(frequencyHz, durationMs);
}

void PrepareBeep()
{
    ToneOutput::instance().prepare();
}

} // namespace platform
