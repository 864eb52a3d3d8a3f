// StartupProbe FRAMEBUFFER X Y PROGRAM [ARGUMENT...]
// Starts PROGRAM and waits until the pixel (X, Y) of Xvfb's framebuffer file
// (an XWD image, written as the server draws) is no longer black, that is
// until the window is shown and painted. Prints the milliseconds that took and
// the program's peak resident memory in KiB, read just before it is stopped.
#include <arpa/inet.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace {

std::uint32_t Field(const unsigned char *image, int index) {
    std::uint32_t value;
    std::memcpy(&value, image + 4 * index, 4);
    return ntohl(value);
}

long PeakResidentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

} // namespace

int main(int argc, char *argv[]) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: StartupProbe FRAMEBUFFER X Y PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    const int file = open(argv[1], O_RDONLY);
    struct stat info {};
    if (file < 0 || fstat(file, &info) != 0) {
        std::perror(argv[1]);
        return 2;
    }
    const auto *image = static_cast<const unsigned char *>(
        mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_SHARED, file, 0));
    if (image == MAP_FAILED) {
        std::perror("mmap");
        return 2;
    }
    const long x = std::atol(argv[2]), y = std::atol(argv[3]);
    const std::size_t offset =
        Field(image, 0) + Field(image, 19) * 12 + y * Field(image, 12) + x * (Field(image, 11) / 8);
    const volatile unsigned char *pixel = image + offset;
    auto painted = [&] { return (pixel[0] | pixel[1] | pixel[2]) != 0; };
    if (painted()) {
        std::fprintf(stderr, "StartupProbe: the pixel is not black before the start\n");
        return 2;
    }

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[4], argv + 4);
        std::_Exit(127);
    }
    while (!painted()) {
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(30)) {
            kill(child, SIGKILL);
            std::fprintf(stderr, "StartupProbe: nothing was painted\n");
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const std::chrono::duration<double, std::milli> elapsed =
        std::chrono::steady_clock::now() - start;
    // Let the start-up settle, so the peak is the running program's.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const long peak = PeakResidentKiB(child);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    std::printf("%.1f %ld\n", elapsed.count(), peak);
    return 0;
}
