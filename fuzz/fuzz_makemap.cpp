// Feeds arbitrary bytes to a whole run as the picture. Every input must end in a map or a
// message, without touching memory it should not and without leaving the grid file behind.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "mapbuild/random_source.h"
#include "mapbuild/run.h"

namespace {

class FuzzHost : public quendral::Host {
  public:
    explicit FuzzHost(std::string folder) : folder_(std::move(folder)) {}
    std::string folder() const override { return folder_; }
    std::string selectedfile() const override { return "picture.bmp"; }
    void message(std::string_view, std::string_view) override {}
    bool askokcancel(std::string_view, std::string_view) override { return true; }
    void showprogress() override {}
    void setphasetext(std::string_view) override {}
    void refreshprogress() override {}
    void hideprogress() override {}
    void showokbutton() override {}
    void updateprogress(float percent) override {
        if (!(percent >= 0 && percent <= 100)) std::abort();
    }
    double random() override { return random_.next(); }

  private:
    std::string folder_;
    quendral::RandomSource random_;
};

std::string workfolder() {
    char name[] = "/tmp/quendral-fuzz-XXXXXX";
    if (::mkdtemp(name) == nullptr) std::abort();
    return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string folder = workfolder();
    static FuzzHost host(folder);
    static quendral::RunState state;
    {
        std::ofstream picture(folder + "/picture.bmp", std::ios::binary | std::ios::trunc);
        picture.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    quendral::platform::OpenFiles files;
    quendral::Run run{state, host, files};
    const quendral::RunOutcome outcome = quendral::makemap(run);
    (void)files.closeall();
    if (::access((folder + "/picture.DAT").c_str(), F_OK) == 0) std::abort();
    if (outcome == quendral::RunOutcome::done) ::unlink((folder + "/picture.mp").c_str());
    return 0;
}
