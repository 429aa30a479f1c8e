// libcurl against a tiny HTTP server on 127.0.0.1, run by the test itself.

#include "engine/core/world.h"
#include "engine/net/curl_web_backend.h"
#include "engine/net/web_request.h"
#include "engine/net/web_system.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using engine::WebRequestStatus;
using engine::WebSystem;

// Answers GET /ok (200), /missing (404) and /slow (200 after 3 s, or at
// once when stopping). Loopback only; one thread per connection.
class LoopbackServer {
public:
  LoopbackServer() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, and getsockname reads back which one, so runs
    // side by side do not collide.
    address.sin_port = 0;
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Listening starts before the thread does, so a client that connects right after the
    // constructor waits in the queue even if AcceptLoop has not run yet.
    listen(listener_, 16);
    accept_thread_ = std::thread([this] { AcceptLoop(); });
  }
  ~LoopbackServer() {
    // The order matters. The flag ends AcceptLoop and cuts short any /slow wait; the accept thread
    // is joined before connections_ is walked, since it adds to that vector; and the listener
    // closes last, when nothing polls it any more.
    stopping_ = true;
    accept_thread_.join();
    for (std::thread& t : connections_) t.join();
    close(listener_);
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  // A port nothing listens on.
  static int ClosedPort() {
    // Binding to port 0 gets a real port number, and the socket closes without ever listening, so
    // a connection to that port is refused.
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    close(s);
    return ntohs(address.sin_port);
  }

private:
  void AcceptLoop() {
    while (!stopping_) {
      pollfd p{listener_, POLLIN, 0};
      // Waking every 20 ms lets the loop notice stopping_. A timeout (0) and an error (-1) both
      // just go round again.
      if (poll(&p, 1, 20) <= 0) continue;
      int client = accept(listener_, nullptr, nullptr);
      // Finished threads stay in the vector too, as the destructor must join each one.
      if (client >= 0) connections_.emplace_back([this, client] { Serve(client); });
    }
  }
  void Serve(int client) {
    std::string request;
    char buffer[1024];
    // TCP may deliver the request in pieces, so reading goes on until the blank line that ends the
    // headers, or until the client closes or fails.
    while (request.find("\r\n\r\n") == std::string::npos) {
      ssize_t n = recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      request.append(buffer, size_t(n));
    }
    // A client that gave up (an aborted request) may close before sending.
    if (request.size() < 5 || request.compare(0, 4, "GET ") != 0) {
      close(client);
      return;
    }
    // For "GET /slow HTTP/1.1" the next space is at index 9, so 9 - 4 = 5 characters are taken:
    // "/slow".
    std::string path = request.substr(4, request.find(' ', 4) - 4);
    std::string status = "200 OK", body = "hello";
    if (path == "/missing") {
      status = "404 Not Found";
      body = "no such page";
    } else if (path == "/slow") {
      auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
      // Sleeps in short steps so that a stopping server does not hold up its destructor for the
      // full 3 seconds.
      while (!stopping_ && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      body = "too late";
    }
    std::string reply = "HTTP/1.1 " + status +
                        "\r\nContent-Length: " + std::to_string(body.size()) +
                        "\r\nConnection: close\r\n\r\n" + body;
    // A client that timed out or aborted may have closed already. Without MSG_NOSIGNAL, writing to
    // it could raise SIGPIPE and end the whole test program.
    send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
    close(client);
  }

  int listener_ = -1;
  int port_ = 0;
  // Atomic because the test's thread sets it while the accept and connection threads read it.
  std::atomic<bool> stopping_{false};
  std::thread accept_thread_;
  std::vector<std::thread> connections_;
};

class CurlLoopbackTest : public ::testing::Test {
protected:
  void SetUp() override {
    setenv("no_proxy", "127.0.0.1,localhost", 1); // never send loopback to a proxy
    engine::World::Get().Reset();
    WebSystem::Start(); // libcurl
  }
  void TearDown() override { WebSystem::Shutdown(); }

  // Polls as the frame loop would until every request is over (or 10 s).
  void PollUntilDone(const std::vector<std::shared_ptr<engine::WebRequest>>& requests) {
    // The limit turns a request that never ends into failed checks in the test instead of a hang.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    auto all_done = [&] {
      for (auto& r : requests)
        if (!r->Done()) return false;
      return true;
    };
    while (!all_done() && std::chrono::steady_clock::now() < end) {
      WebSystem::Get()->Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
};

TEST_F(CurlLoopbackTest, OkMissingAndSlowReplies) {
  LoopbackServer server;
  auto ok = engine::WebGet(server.Url("/ok"), 5.0f);
  auto missing = engine::WebGet(server.Url("/missing"), 5.0f);
  // Its limit of 0.3 s is well under the 3 s the server waits, so the timeout comes first.
  auto slow = engine::WebGet(server.Url("/slow"), 0.3f);
  // Nothing has been polled yet, so all three still count as pending, whatever the server has
  // done.
  EXPECT_EQ(WebSystem::Get()->PendingCount(), 3);
  PollUntilDone({ok, missing, slow});

  EXPECT_EQ(ok->status(), WebRequestStatus::Done) << ok->error();
  EXPECT_EQ(ok->response_code(), 200);
  EXPECT_EQ(ok->body(), "hello");

  EXPECT_EQ(missing->status(), WebRequestStatus::Failed) << "a 404 is a failure";
  EXPECT_EQ(missing->response_code(), 404);
  // The body is kept even though the request failed, so a caller can still read what the server
  // said.
  EXPECT_EQ(missing->body(), "no such page");
  EXPECT_NE(missing->error().find("HTTP 404"), std::string::npos);

  EXPECT_EQ(slow->status(), WebRequestStatus::Failed);
  EXPECT_NE(slow->error().find("timed out"), std::string::npos) << slow->error();
  EXPECT_EQ(WebSystem::Get()->PendingCount(), 0);
}

TEST_F(CurlLoopbackTest, RefusedAndNonWebAddressesFail) {
  auto refused = engine::WebGet(
      "http://127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort()) + "/", 5.0f);
  auto file = engine::WebGet("file:///etc/passwd", 5.0f);
  // Checked before any poll, so an address of the wrong kind must fail inside WebGet itself.
  EXPECT_EQ(file->status(), WebRequestStatus::Failed) << "only http and https";
  EXPECT_NE(file->error().find("not an http or https address"), std::string::npos);
  PollUntilDone({refused});
  EXPECT_EQ(refused->status(), WebRequestStatus::Failed);
  // A code of 0 means that no HTTP reply ever came.
  EXPECT_EQ(refused->response_code(), 0);
  EXPECT_FALSE(refused->error().empty());
}

TEST_F(CurlLoopbackTest, AbortAndShutdownEndPendingRequests) {
  LoopbackServer server;
  auto aborted = engine::WebGet(server.Url("/slow"), 5.0f);
  auto dropped = engine::WebGet(server.Url("/slow"), 5.0f);
  // Lets both requests get going, so that the abort and the shutdown each meet one that is under
  // way.
  WebSystem::Get()->Poll();
  aborted->Abort();
  WebSystem::Get()->Poll();
  EXPECT_EQ(aborted->error(), "aborted");
  WebSystem::Shutdown();
  // Shutdown has to end what is left as Failed, or code waiting on the request would wait for
  // good.
  EXPECT_EQ(dropped->status(), WebRequestStatus::Failed);
}

} // namespace
