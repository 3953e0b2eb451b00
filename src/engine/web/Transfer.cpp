/*
 * Carries out HTTP transfers with libcurl on one background thread for the whole process.
 * StartTransfer queues a shared Transfer and wakes that thread, which wraps it in a Connection and
 * then loops: let libcurl work, mark what ended, supervise and drop transfers, sleep. Callbacks on
 * that thread put status, headers and body into the Transfer under its mutex, and the requester
 * takes them out from there. The queue and the multi handle have a mutex of their own. Code that
 * holds that one must not lock a Transfer's mutex, because WebRequest takes the two in the
 * opposite order.
 */
#include "engine/web/Transfer.h"

#include <curl/curl.h>

#include <chrono>
#include <list>
#include <thread>

#include <fmt/core.h>

#include "engine/base/Clock.h"
#include "engine/base/Text.h"

namespace engine {
namespace {

/// What a streamed body may hold that its sink has not taken.
constexpr size_t kMostBuffered = size_t{4} << 20;

/// One transfer as libcurl runs it.
class Connection {
 public:
  explicit Connection(std::shared_ptr<Transfer> transfer)
      : transfer_(std::move(transfer)), lastActivity_(transfer_->startTime) {
    const WebRequestOptions& options = transfer_->options;
    Set(CURLOPT_URL, options.url.c_str());
    Set(CURLOPT_PROTOCOLS_STR, "http,https");
    Set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    Set(CURLOPT_FOLLOWLOCATION, long{options.followRedirects});
    Set(CURLOPT_MAXREDIRS, 32L);
    Set(CURLOPT_NOSIGNAL, 1L);
    // Abandoning a transfer must not wait for its name look-up.
    Set(CURLOPT_QUICK_EXIT, 1L);
    Set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    Set(CURLOPT_BUFFERSIZE, long{WebRequest::kLargestPiece});
    Set(CURLOPT_USERAGENT, "vesk");
    // Lets Run find the Connection of a finished handle. The address stays valid because a
    // std::list never moves its elements.
    Set(CURLOPT_PRIVATE, this);
    Set(CURLOPT_ERRORBUFFER, errorText_);
    Set(CURLOPT_HEADERFUNCTION, &Receive<&Connection::OnHeader>);
    Set(CURLOPT_HEADERDATA, this);
    Set(CURLOPT_WRITEFUNCTION, &Receive<&Connection::OnBody>);
    Set(CURLOPT_WRITEDATA, this);
    if (!transfer_->caFile.empty()) Set(CURLOPT_CAINFO, transfer_->caFile.c_str());

    if (options.method == "HEAD") {
      Set(CURLOPT_NOBODY, 1L);
    } else if (options.method != "GET") {
      Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(options.body.size()));
      // libcurl does not copy this body. It stays in place because transfer_ keeps the options
      // alive as long as the handle.
      Set(CURLOPT_POSTFIELDS, options.body.data());
      // POSTFIELDS has already made this a POST with a body; this replaces only the verb, for
      // instance with PUT.
      if (options.method != "POST") Set(CURLOPT_CUSTOMREQUEST, options.method.c_str());
    }
    // An empty "Expect:" removes the header that libcurl may add by itself, so an upload does not
    // wait for a "100 Continue".
    headers_ = curl_slist_append(nullptr, "Expect:");
    for (const auto& [name, value] : options.headers) {
      // libcurl reads "Name:" as an order to drop that header. "Name;" sends it with an empty
      // value.
      headers_ = curl_slist_append(headers_, (value.empty() ? name + ";" : name + ": " + value).c_str());
    }
    Set(CURLOPT_HTTPHEADER, headers_);
  }

  Connection(const Connection&) = delete;

  ~Connection() {
    // The handle still refers to the header list, so it goes first. Run has taken it out of the
    // multi handle by then.
    curl_easy_cleanup(easy);
    curl_slist_free_all(headers_);
  }

  /// Resumes a paused transfer that has room again, and ends one that is aborted or late.
  void Supervise() {
    const WebRequestOptions& options = transfer_->options;
    const double now = Clock::Steady();
    curl_off_t sent = 0;
    curl_easy_getinfo(easy, CURLINFO_SIZE_UPLOAD_T, &sent);
    std::unique_lock lock(transfer_->mutex);
    // Time spent paused counts as activity, so a slow sink does not cause a stall time-out.
    // Uploads are noticed by their byte count, and arriving data by Receive.
    if (transfer_->paused || std::exchange(sent_, sent) != sent) lastActivity_ = now;
    const bool resume = transfer_->paused && transfer_->received.empty();
    if (resume) transfer_->paused = false;
    // Finish and OnBody lock the same mutex, and curl_easy_pause may call OnBody before it
    // returns. For that reason `paused` is also cleared beforehand: OnBody may set it again.
    lock.unlock();

    if (transfer_->aborted) {
      Finish("Request aborted");
    } else if ((options.timeoutSeconds > 0 && now - transfer_->startTime >= options.timeoutSeconds) ||
               (options.stallSeconds > 0 && now - lastActivity_ >= options.stallSeconds)) {
      Finish("Request timeout", true);
    } else if (resume) {
      if (const CURLcode result = curl_easy_pause(easy, CURLPAUSE_CONT); result != CURLE_OK) Finish(result);
    }
  }

  void Finish(CURLcode result) {
    // A refused body reaches libcurl only as a failed write, so the reason kept in refusal_ takes
    // the place of its general message.
    if (!refusal_.empty()) return Finish(std::move(refusal_));
    Finish(result == CURLE_OK ? "" : *errorText_ ? errorText_ : curl_easy_strerror(result));
  }

  void Finish(std::string error, bool timedOut = false) {
    // The first outcome stands. A transfer that completed in this pass is not turned into an
    // aborted one when the thread stops.
    if (std::exchange(finished, true)) return;
    const std::lock_guard lock(transfer_->mutex);
    // An answer without a body never reaches OnBody, so its status and headers are published here.
    PublishHeaders();
    transfer_->error = std::move(error);
    transfer_->timedOut = timedOut;
    transfer_->finished = true;
    transfer_->changed.notify_all();
  }

  CURL* const easy = curl_easy_init();
  // Used by the transport thread alone, so it needs no lock, unlike the flag of the same name in
  // the Transfer.
  bool finished = false;

 private:
  // curl_easy_setopt is variadic and converts nothing: numbers must arrive as exactly long or
  // curl_off_t, hence the 1L and long{} of the callers.
  template <class T>
  void Set(CURLoption option, T value) {
    curl_easy_setopt(easy, option, value);
  }

  // Fits a member function to libcurl's C callback. An exception must not pass through C frames,
  // so it becomes 0, a short count that makes libcurl fail the transfer.
  template <size_t (Connection::*Handler)(std::string_view)>
  static size_t Receive(char* data, size_t, size_t size, void* self) {
    try {
      static_cast<Connection*>(self)->lastActivity_ = Clock::Steady();
      return (static_cast<Connection*>(self)->*Handler)({data, size});
    } catch (const std::exception&) {
      return 0;
    }
  }

  size_t OnHeader(std::string_view line) {
    // Each answer on the way of a redirect starts anew.
    if (line.starts_with("HTTP/")) pendingHeaders_.clear();
    // "Content-Type: text/html" becomes the pair "Content-Type" and "text/html". The status line
    // and the blank last line are consumed without being stored.
    if (const size_t colon = line.find(':'); colon != line.npos && !line.starts_with("HTTP/")) {
      pendingHeaders_.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    }
    return line.size();
  }

  size_t OnBody(std::string_view bytes) {
    const std::lock_guard lock(transfer_->mutex);
    PublishHeaders();
    if (transfer_->isStreamed && transfer_->received.size() >= kMostBuffered) {
      transfer_->paused = true;
      // Nothing has been taken at this point; libcurl keeps the piece and hands it over again
      // after the resume. As the size is tested before appending, the buffer can exceed the limit
      // by one piece.
      return CURL_WRITEFUNC_PAUSE;
    }
    if (!transfer_->isStreamed && !Fits(bytes.size())) return 0;
    transfer_->received += bytes;
    transfer_->changed.notify_all();
    return bytes.size();
  }

  /// Whether a body kept in memory can take `count` more bytes, and what it announces.
  bool Fits(size_t count) {
    const size_t largest = transfer_->options.largestBody;
    curl_off_t announced = -1;
    curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    // Counted separately because the requester empties `received` on the way. With a limit of
    // 1000, an announced length of 5000 is refused at the first piece; without an announcement
    // (-1) the running total decides.
    total_ += count;
    if (total_ <= largest && (announced < 0 || static_cast<uint64_t>(announced) <= largest)) return true;
    refusal_ = fmt::format("the body is larger than the {} bytes that a reply may hold", largest);
    return false;
  }

  void PublishHeaders() {
    // Publishes once. Header lines that come later, such as trailers, stay in pendingHeaders_.
    if (transfer_->status != 0) return;
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    transfer_->status = static_cast<int>(status);
    transfer_->headers = std::move(pendingHeaders_);
  }

  std::shared_ptr<Transfer> transfer_;
  curl_slist* headers_ = nullptr;
  WebHeaders pendingHeaders_;
  double lastActivity_;
  curl_off_t sent_ = 0;
  size_t total_ = 0;
  /// Why the body was refused.
  std::string refusal_;
  char errorText_[CURL_ERROR_SIZE] = {};
};

/// The thread that runs all transfers. It serves the whole process and holds nothing of a client but its requests,
/// so that whatever is torn down last can still abort one.
class Transport {
 public:
  static Transport& Get() {
    static Transport transport;
    return transport;
  }

  ~Transport() {
    // Set before the wake-up, so that the woken loop sees it. The multi handle may go only after
    // the join, since the thread uses it until then.
    stopping_ = true;
    Wake();
    thread_.join();
    curl_multi_cleanup(multi_);
  }

  void Start(std::shared_ptr<Transfer> transfer) {
    const std::lock_guard lock(mutex_);
    incoming_.push_back(std::move(transfer));
    curl_multi_wakeup(multi_);
  }

  void Wake() {
    const std::lock_guard lock(mutex_);
    curl_multi_wakeup(multi_);
  }

  /// Waits until the thread has closed its idle connections, or a second has passed.
  void CloseIdle() {
    std::unique_lock lock(mutex_);
    // Each caller draws a number and waits until the thread has reached it. If two callers draw 1
    // and 2, one clean-up sets closesDone_ to 2 and releases both.
    const int64_t asked = ++closesAsked_;
    curl_multi_wakeup(multi_);
    closed_.wait_for(lock, std::chrono::seconds(1), [&] { return closesDone_ >= asked; });
  }

  static bool Exists() { return exists; }

 private:
  Transport() : multi_((curl_global_init(CURL_GLOBAL_DEFAULT), curl_multi_init())), thread_([this] { Run(); }) {
    exists = true;
  }

  /// A multi handle keeps the connections of its finished transfers; a new one has none.
  void CloseIdleWhenAsked(const std::list<Connection>& connections) {
    const std::lock_guard lock(mutex_);
    // The handle cannot be replaced under running transfers. The demand stays open and is looked
    // at again in each pass.
    if (closesDone_ == closesAsked_ || !connections.empty()) return;
    curl_multi_cleanup(multi_);
    multi_ = curl_multi_init();
    closesDone_ = closesAsked_;
    closed_.notify_all();
  }

  void Run() {
    constexpr int kIdleMilliseconds = 60000;
    std::list<Connection> connections;
    for (bool last = false; !last;) {
      // Read once per pass: the last pass still takes in what is queued and ends it as aborted, so
      // that no requester waits forever.
      last = stopping_;
      for (std::shared_ptr<Transfer>& transfer : TakeIncoming())
        curl_multi_add_handle(multi_, connections.emplace_back(std::move(transfer)).easy);
      int running = 0;
      curl_multi_perform(multi_, &running);
      // This only marks connections as finished. Removing a handle invalidates its message, so
      // removal comes afterwards.
      for (int left = 0; const CURLMsg* message = curl_multi_info_read(multi_, &left);) {
        Connection* connection = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &connection);
        connection->Finish(message->data.result);
      }
      connections.remove_if([&](Connection& connection) {
        if (last) connection.Finish("Request aborted");
        if (!connection.finished) connection.Supervise();
        if (connection.finished) curl_multi_remove_handle(multi_, connection.easy);
        return connection.finished;
      });
      CloseIdleWhenAsked(connections);
      // Time-outs are on a clock that tests may step, so they are polled.
      const int wait = connections.empty() ? kIdleMilliseconds : Clock::IsReplaced() ? 2 : 25;
      // A wake-up sent just before this call still ends it at once. Otherwise the wait bounds how
      // late a time-out is noticed.
      if (!stopping_) curl_multi_poll(multi_, nullptr, 0, wait, nullptr);
    }
  }

  std::vector<std::shared_ptr<Transfer>> TakeIncoming() {
    const std::lock_guard lock(mutex_);
    return std::exchange(incoming_, {});
  }

  static inline std::atomic<bool> exists{false};

  /// Replaced only by the thread, under the lock; other threads use it only under the lock.
  CURLM* multi_;
  std::mutex mutex_;
  std::condition_variable closed_;
  int64_t closesAsked_ = 0;
  int64_t closesDone_ = 0;
  std::vector<std::shared_ptr<Transfer>> incoming_;
  std::atomic<bool> stopping_{false};
  // Declared last because Run starts during construction and uses the members above.
  std::thread thread_;
};

}  // namespace

void StartTransfer(std::shared_ptr<Transfer> transfer) { Transport::Get().Start(std::move(transfer)); }
void WakeTransfers() { Transport::Get().Wake(); }

void CloseIdleTransfers() {
  // Without this test, a process that never sent a request would start the thread merely to close
  // nothing.
  if (Transport::Exists()) Transport::Get().CloseIdle();
}

}  // namespace engine
