// The collector's queue: back-off, bounds and refusals, driven by a time the test chooses.
#include "game/analytics/delivery/batch_sender.h"

#include <gtest/gtest.h>

#include "engine/log/log_sinks.h"

namespace rumpus::analytics {
namespace {

// Fails while `down`; remembers every accepted body.
class ScriptedTransport : public IBatchTransport {
  public:
    void Send(const std::string& body) override {
        // Counted before either throw, so failed and refused sends are included.
        ++attempts;
        // The second argument marks a refusal: the sender drops such a batch, while the plain
        // error below makes it keep the batch and retry.
        if (refuse) throw DeliveryError("HTTP 400", true);
        if (down) throw DeliveryError("unreachable");
        accepted.push_back(body);
    }
    bool down = false;
    bool refuse = false;
    int attempts = 0;
    std::vector<std::string> accepted;
};

struct Sender {
    // Points to the transport that the sender owns, so it is valid only as long as the sender. It
    // must stay declared before the sender: members are initialised in this order, and t.get() has
    // to run before the pointer is moved away.
    ScriptedTransport* transport;
    BatchSender sender;
    explicit Sender(BatchSenderOptions options) : Sender(std::make_unique<ScriptedTransport>(), options) {}

  private:
    Sender(std::unique_ptr<ScriptedTransport> t, BatchSenderOptions options)
        : transport(t.get()), sender(std::move(t), options) {}
};

// Small round numbers keep the tests easy to follow: two events fill a batch, five fill the queue,
// and waits double from 0.5 s up to 4 s.
BatchSenderOptions Options() {
    BatchSenderOptions options;
    options.capacity = 5;
    options.batchSize = 2;
    options.lingerSeconds = 1.0;
    options.firstRetrySeconds = 0.5;
    options.maxRetrySeconds = 4.0;
    return options;
}

TEST(BatchSender, AFullBatchGoesAtOnceAndAPartialOneAfterItsLinger) {
    Sender s(Options());
    s.sender.Enqueue("a", 0.0);
    // One event of two, queued at 0.0 with a linger of 1 s: at 0.5 it is not due, at 1.0 it is.
    s.sender.Pump(0.5);
    EXPECT_EQ(s.transport->attempts, 0);
    EXPECT_DOUBLE_EQ(s.sender.NextDue(), 1.0);
    s.sender.Pump(1.0);
    EXPECT_EQ(s.transport->accepted, std::vector<std::string>{"a\n"});

    s.sender.Enqueue("b", 2.0);
    s.sender.Enqueue("c", 2.0);
    s.sender.Enqueue("d", 2.0);
    // Three events hold one full batch, so "b" and "c" go while "d" is left to wait for its own
    // linger.
    s.sender.Pump(2.0);
    EXPECT_EQ(s.transport->accepted.back(), "b\nc\n");
    s.sender.Pump(2.0, true);  // the mobile SDK's "send now"
    EXPECT_EQ(s.transport->accepted.back(), "d\n");
    EXPECT_EQ(s.sender.Pending(), 0u);
}

TEST(BatchSender, RetriesBackOffToTheCapAndNothingIsLostAfterRecovery) {
    engine::ScopedLogCapture capture;
    Sender s(Options());
    s.transport->down = true;
    s.sender.Enqueue("a", 0.0);
    s.sender.Enqueue("b", 0.0);
    s.sender.Enqueue("c", 0.0);
    double now = 0.0;
    std::vector<double> waits;
    for (int i = 0; i < 6; ++i) {
        s.sender.Pump(now);
        // Before the retry is due nothing is tried, however often the worker wakes.
        const int attempts = s.transport->attempts;
        s.sender.Pump(now + 0.01);
        EXPECT_EQ(s.transport->attempts, attempts);
        waits.push_back(s.sender.NextDue() - now);
        // The clock jumps straight to the next due time, so the test never really waits: the tries
        // fall at 0, 0.5, 1.5, 3.5, 7.5 and 11.5.
        now = s.sender.NextDue();
    }
    // Exact comparison is fine because all times are multiples of 0.5, which a double holds
    // exactly.
    EXPECT_EQ(waits, (std::vector<double>{0.5, 1.0, 2.0, 4.0, 4.0, 4.0}));
    EXPECT_EQ(s.transport->attempts, 6);
    // Six failures in a row give one warning, so a long outage does not fill the log.
    EXPECT_EQ(capture->Count(engine::LogLevel::Warning), 1);

    s.transport->down = false;
    // One call sends both batches; "c" is only half a batch but has waited far past its linger.
    s.sender.Pump(now);
    EXPECT_EQ(s.transport->accepted, (std::vector<std::string>{"a\nb\n", "c\n"}));
    EXPECT_EQ(s.sender.ConsecutiveFailures(), 0);
    EXPECT_TRUE(capture->Contains("reached again after 6 failed tries"));
}

TEST(BatchSender, TheQueueIsBoundedAndARefusedBatchIsDropped) {
    engine::ScopedLogCapture capture;
    Sender s(Options());
    s.transport->down = true;
    // Seven events into a queue of five push out the oldest two, "1" and "2". Nothing is pumped
    // while the transport is down, so no try is counted yet.
    for (const char* line : {"1", "2", "3", "4", "5", "6", "7"}) s.sender.Enqueue(line, 0.0);
    EXPECT_EQ(s.sender.Pending(), 5u);
    EXPECT_EQ(s.sender.Dropped(), 2u);
    s.transport->down = false;
    // Sends everything at once, including the half batch "7" that would otherwise wait for its
    // linger.
    s.sender.SendAllNow(0.0);
    EXPECT_EQ(s.transport->accepted, (std::vector<std::string>{"3\n4\n", "5\n6\n", "7\n"}));

    s.transport->refuse = true;
    s.sender.Enqueue("bad", 1.0);
    s.sender.Enqueue("worse", 1.0);
    s.sender.Pump(1.0);
    EXPECT_EQ(s.sender.Pending(), 0u);
    // Three accepted batches and one refused one. A retry of the refused batch would make it five.
    EXPECT_EQ(s.transport->attempts, 4);
    EXPECT_TRUE(capture->Contains("refused 2 events"));
}

}  // namespace
}  // namespace rumpus::analytics
