// Starts the game, the bare window and the bare window with a label in turn,
// many times, and reports the time from process start to the first shown main
// window and the resident memory, each as min / median / max and the game's
// median against each floor's.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

long long MonotonicNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000000000LL + t.tv_nsec;
}

struct Sample {
  double ms;
  double mib;
};

Sample RunOnce(const char* mode) {
  int pipefd[2];
  if (pipe(pipefd) != 0) std::exit(1);
  const long long start = MonotonicNs();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipefd[1], 1);
    close(pipefd[0]);
    freopen("/dev/null", "w", stderr);
    execl(PROBE, PROBE, mode, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipefd[1]);
  char buf[128] = {};
  const ssize_t n = read(pipefd[0], buf, sizeof buf - 1);
  close(pipefd[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  long long shown = 0;
  long kib = 0;
  if (n <= 0 || std::sscanf(buf, "%lld %ld", &shown, &kib) != 2) std::exit(1);
  return {(shown - start) / 1e6, kib / 1024.0};
}

void Report(const char* what, std::vector<double> game, std::vector<double> bare, const char* floor, const char* unit,
            bool ratio) {
  std::sort(game.begin(), game.end());
  std::sort(bare.begin(), bare.end());
  const double gm = game[game.size() / 2], bm = bare[bare.size() / 2];
  std::printf("%-22s game %7.2f / %7.2f / %7.2f %s   %-5s %7.2f / %7.2f / %7.2f %s   ", what, game.front(), gm,
              game.back(), unit, floor, bare.front(), bm, bare.back(), unit);
  if (ratio)
    std::printf("ratio %.2f\n", gm / bm);
  else
    std::printf("difference %+.2f %s\n", gm - bm, unit);
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 21;
  setenv("QT_QPA_PLATFORM", getenv("QT_QPA_PLATFORM") ? getenv("QT_QPA_PLATFORM") : "offscreen", 1);
  std::vector<double> ms[3], mib[3];
  const char* modes[3] = {"game", "bare", "label"};
  for (const char* m : modes) RunOnce(m);  // warm the file cache
  for (int i = 0; i < runs; ++i)
    for (int m = 0; m < 3; ++m) {
      const Sample s = RunOnce(modes[m]);
      ms[m].push_back(s.ms);
      mib[m].push_back(s.mib);
    }
  std::printf("%d runs each, min / median / max\n", runs);
  for (int f = 1; f < 3; ++f) {
    Report("start to shown window", ms[0], ms[f], modes[f], "ms", true);
    Report("resident memory", mib[0], mib[f], modes[f], "MiB", false);
  }
  return 0;
}
