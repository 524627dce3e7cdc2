// Every file and folder a test makes lies in the scratch folder of its test
// process. The test entry point makes that folder in the build's
// test_scratch/ (never in the system's temporary folder), points TMPDIR at
// it for whatever the tests start, and removes it when the process ends; a
// process cut short leaves it there, and the next run of the suite removes
// it before its first test, while the folders of processes still running (a
// second run's in the same build folder) stay.
#pragma once

#include <string>

// The scratch folder of this test process.
const std::string& TestProcessFolder();

// A new, empty folder inside it whose name starts with the word given; ""
// when it cannot be made.
std::string MakeTestFolder(const char* word);
