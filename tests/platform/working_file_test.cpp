// A working file the system reports as a link is refused before anything is written, on every
// system. Windows links cannot be made where the Windows build is tested (Wine), so the
// system's answer is made to say "link" through an injected fault.
#include <gtest/gtest.h>

#include "support/bmp_builder.h"
#include "support/run_fixture.h"

namespace quendral {
namespace {

using testing::RunFixture;

TEST(WorkingFile, AGridFileTheSystemCallsALinkIsNeitherWrittenNorDeleted) {
    RunFixture f;
    f.picture(testing::uniformpicture(40, 30, '\x02'));
    // A grid header the run would otherwise take for its own and write over.
    const std::string grid = "40, 30\r\n";
    f.dir.write("isle.DAT", grid);
    // Any working file in the folder, as the run spells its path.
    f.files.inject({"link", f.dir.folder()});

    EXPECT_EQ(f.makemap(), RunOutcome::refused);
    EXPECT_EQ(f.dir.read("isle.DAT"), grid);
    EXPECT_EQ(f.dir.names(), (std::vector<std::string>{"isle.DAT", "isle.bmp"}));
    ASSERT_EQ(f.host.messages.size(), 1u);
    EXPECT_NE(f.host.messages[0].text.find("is a link or a special file"), std::string::npos)
        << f.host.messages[0].text;
}

}  // namespace
}  // namespace quendral
