#pragma once

namespace Jobvane::iOS {

class Application {
public:
    static int Main(int argc, char** argv);
};

} // namespace Jobvane::iOS
