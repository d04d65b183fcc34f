// Events into their platform files and to a real local collector that is slow, down or failing.
#include "game/analytics/delivery/event_delivery.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/log/log_sinks.h"
#include "game/analytics/loopback_collector.h"
#include "support/scratch_dir.h"

namespace rumpus::analytics {
namespace {

using testing::LoopbackCollector;

// Timeouts and retry waits are chosen to keep the tests quick and predictable. A held answer fails
// after 0.2 seconds, and after a failed send the next scheduled retry is a minute away, beyond the
// length of a test.
DeliverySettings Settings(const std::string& url) {
    DeliverySettings settings;
    settings.folder = testing_support::ScratchDir("events");
    settings.url = url;
    settings.connectTimeoutSeconds = 2.0;
    settings.readTimeoutSeconds = 0.2;
    settings.firstRetrySeconds = 60.0;  // only the exit's prompt tries may reach a failed collector
    settings.maxRetrySeconds = 60.0;
    return settings;
}

// Reads in binary so that line ends are compared byte for byte. A file that does not exist reads
// as an empty string, so it shows up as a mismatch in the caller's comparison.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the clock so that whole event lines can be compared. The count is in milliseconds since
// the epoch; its last three digits, 123, become the fraction in "10:40:19.123Z".
std::chrono::system_clock::time_point FixedTime() {
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(1798195219123));
}

// The exact bytes expected in the file and at the collector. The newline belongs to the event, so
// two events joined are simply two such strings one after the other.
const char* kFirstOpen =
    R"({"time":"2026-12-25T10:40:19.123Z","platform":"firebase","name":"af_first_open","parameters":{"n":1}})"
    "\n";
const char* kLevel =
    R"({"time":"2026-12-25T10:40:19.123Z","platform":"appmetrica","name":"level_start","parameters":{"level":2}})"
    "\n";

TEST(HttpBatchTransport, ErrorsSlownessAndAbsenceAreDeliveryErrors) {
    LoopbackCollector collector;
    HttpBatchTransport transport(Settings(collector.Url()));
    EXPECT_NO_THROW(transport.Send("{}\n"));
    EXPECT_EQ(collector.Received(), "{}\n");

    // The second value is what Refused() must report. Server errors and 429 are not refusals,
    // while 400 and 404 are. The status number must also appear in the error's text.
    const std::pair<int, bool> statuses[] = {
        {500, false}, {503, false}, {429, false}, {400, true}, {404, true}};
    for (const auto& [status, refused] : statuses) {
        SCOPED_TRACE(status);
        collector.Answer(status);
        try {
            transport.Send("{}\n");
            ADD_FAILURE() << "no error";
        } catch (const DeliveryError& e) {
            EXPECT_EQ(e.Refused(), refused);
            EXPECT_NE(std::string(e.what()).find(std::to_string(status)), std::string::npos);
        }
    }
    // The status goes back to a success first, so that the hold alone makes the next Send fail,
    // through the read timeout.
    collector.Answer(204);
    collector.Hold();
    EXPECT_THROW(transport.Send("{}\n"), DeliveryError);
    collector.Release();
    // With the server stopped nothing listens on the port, so this Send fails for want of a
    // collector, not because of a status or a timeout.
    collector.Stop();
    EXPECT_THROW(transport.Send("{}\n"), DeliveryError);
    // A wrong scheme, a missing host, a missing scheme and an empty text are rejected by the
    // constructor, before any Send.
    for (const char* unusable : {"ftp://x/events", "http://", "http:///events", "127.0.0.1:80/events", ""}) {
        SCOPED_TRACE(unusable);
        EXPECT_THROW(HttpBatchTransport(Settings(unusable)), DeliveryError);
    }
}

TEST(EventDelivery, FilesKeepEveryEventAndTheCollectorGetsThemAllAfterRecovery) {
    engine::ScopedLogCapture capture;
    LoopbackCollector collector;
    collector.Answer(500);
    const DeliverySettings settings = Settings(collector.Url());
    {
        EventDelivery delivery(settings, std::make_unique<HttpBatchTransport>(settings), FixedTime);
        delivery.Post("firebase", "af_first_open", {{"n", 1}});
        delivery.SendSoon();
        delivery.Flush();  // the collector fails every exit try: the files still hold the event
        // A lower bound, not an exact count, because the send asked for by SendSoon may add a
        // request to those of the flush.
        EXPECT_GE(collector.Requests(), settings.exitAttempts);
        EXPECT_TRUE(capture->Contains("1 analytics events could not reach the collector before exit"));
        // The requests did arrive, but the collector keeps a body only when it answers with a 2xx
        // status.
        EXPECT_EQ(collector.Received(), "");

        collector.Answer(204);
        delivery.Post("appmetrica", "level_start", {{"level", 2}});
        delivery.Flush();
        // The event that failed earlier is still queued and goes out ahead of the newer one, so
        // the collector sees them in posting order.
        EXPECT_EQ(collector.Received(), std::string(kFirstOpen) + kLevel);
        EXPECT_EQ(ReadAll(delivery.FileOf("firebase")), kFirstOpen);
        EXPECT_EQ(ReadAll(delivery.FileOf("appmetrica")), kLevel);

        // Posted and never flushed by hand: the delivery's end flushes.
        delivery.Post("appmetrica", "level_start", {{"level", 2}});
    }
    // Checked after the inner scope, because the third event is sent by the delivery's destructor.
    // The collector is declared outside that scope so that it is still there to receive it.
    EXPECT_EQ(collector.Received(), std::string(kFirstOpen) + kLevel + kLevel);
}

TEST(EventDelivery, ADownCollectorCostsTheExitOnlyItsFewTries) {
    engine::ScopedLogCapture capture;
    int port = 0;
    {
        // Borrows a free port and gives it up again at the end of the block, which leaves an
        // address where nothing is expected to listen.
        LoopbackCollector gone;
        port = gone.Port();
    }
    const DeliverySettings settings = Settings("http://127.0.0.1:" + std::to_string(port) + "/events");
    EventDelivery delivery(settings, std::make_unique<HttpBatchTransport>(settings), FixedTime);
    delivery.Post("firebase", "af_first_open", {{"n", 1}});
    delivery.Flush();
    EXPECT_EQ(ReadAll(delivery.FileOf("firebase")), kFirstOpen);
    // The retry message must appear exactly once, however many tries the flush makes.
    EXPECT_EQ(capture->Count("will retry"), 1);
    EXPECT_TRUE(capture->Contains("could not reach the collector before exit"));
}

}  // namespace
}  // namespace rumpus::analytics
