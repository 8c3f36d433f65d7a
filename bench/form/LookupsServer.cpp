// The stand-in back-end of the form benchmark, in a process of its own so that the memory the
// benchmark measures is the app's alone: serves COUNT facilities and COUNT categories, prints
// "BASE <address>" once it listens, and serves until its standard input closes.
//   jobvane_form_lookups_server COUNT
#include "bench/form/FormLookups.h"
#include "core/models/Category.h"
#include "core/models/Facility.h"
#include "core/models/Json.h"
#include "standin/lib/StandinServer.h"

#include <QByteArray>
#include <QList>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

using namespace Jobvane;

namespace {

// An organisation's facilities and categories as the back-end sends them: names as long as real
// ones, every tenth category of a type, a few of the kind the create form leaves out.
struct Answers {
    QByteArray Facilities;
    QByteArray Categories;
};

Answers Make(int count) {
    QList<Core::Facility> facilities;
    QList<Core::Category> categories;
    for (int i = 0; i < count; ++i) {
        facilities.append({1000 + i, QStringLiteral("Harbour View Apartments, block %1").arg(i)});
        Core::Category category;
        category.Id = 5000 + i;
        category.Name = QStringLiteral("Plumbing and drainage, group %1").arg(i);
        category.Kind = i % 97 == 0 ? 4 : 1 + i % 3;
        category.HasType = i % 10 == 0;
        if (i % 3) category.DueInDays = 1 + i % 14;
        if (i % 4) category.DefaultPriority = 1 + i % 3;
        categories.append(category);
    }
    return {Core::Json::ToJsonText(facilities), Core::Json::ToJsonText(categories)};
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: jobvane_form_lookups_server COUNT\n");
        return 2;
    }
    namespace Lookups = Bench::FormLookups;
    const Answers answers = Make(std::atoi(argv[1]));
    Standin::StandinServer server;
    server.On("GET", Lookups::FacilitiesPath(), Standin::Response::Json(answers.Facilities.toStdString()));
    server.On("GET", Lookups::CategoriesPath(), Standin::Response::Json(answers.Categories.toStdString()));
    server.Start();
    std::cout << "BASE " << server.BaseAddress() << std::endl;
    for (std::string line; std::getline(std::cin, line);) {
    }
    server.Stop();
    return 0;
}
