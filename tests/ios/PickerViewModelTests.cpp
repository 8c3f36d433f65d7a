/*
 * Runs three picker models through one set of parameterised tests, then checks what is particular
 * to two of them. A model gets a line edit and a shared list; the picker asks it for rows and
 * reports the user's selection to it, and the model writes the selected row's name into the line
 * edit. Selection state lives in the picker, not in the model.
 */
#include "ios/app/Helpers/PickerViewCategoryModel.h"
#include "ios/app/Helpers/PickerViewDefaultModel.h"
#include "ios/app/Helpers/PickerViewWithIdModel.h"
#include "ios/app/Views/CategoryPickerView.h"
#include "platform/PickerView.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace Jobvane::iOS::Helpers;
using Jobvane::iOS::Views::CategoryPickerView;
using Jobvane::Platform::PickerView;

namespace {

// The three models side by side, each over a list of the rows "Choose one", "North wing", "Boiler".
struct ModelCase {
    const char* Name;
    // The model gets a bare pointer to the field, so the tests declare the field before the picker
    // and model, and it is destroyed after them.
    std::function<std::shared_ptr<Jobvane::Platform::PickerViewModel>(QLineEdit*, bool empty)> Make;
    double RowHeight;
    // Lets GoogleTest print the case's name in its messages instead of the raw bytes of the
    // struct.
    friend void PrintTo(const ModelCase& c, std::ostream* os) { *os << c.Name; }
};

const QStringList Names{"Choose one", "North wing", "Boiler"};

std::shared_ptr<Jobvane::Platform::PickerViewModel> WithId(QLineEdit* field, bool empty) {
    auto items = std::make_shared<QList<PickerItem>>();
    // Past the first row the identifiers differ from the row numbers (row 1 is "17"), so mixing up
    // the two would show.
    if (!empty) *items = {PickerItem{"0", Names[0]}, PickerItem{"17", Names[1]}, PickerItem{"23", Names[2]}};
    return std::make_shared<PickerViewWithIdModel>(field, items);
}
std::shared_ptr<Jobvane::Platform::PickerViewModel> Default(QLineEdit* field, bool empty) {
    return std::make_shared<PickerViewDefaultModel>(field,
                                                    std::make_shared<QStringList>(empty ? QStringList() : Names));
}
std::shared_ptr<Jobvane::Platform::PickerViewModel> Category(QLineEdit* field, bool empty) {
    // Only the middle row has its flag set, so one list covers rows with and without the type
    // caption.
    auto items = std::make_shared<QList<CategoryPickerItem>>();
    if (!empty)
        *items = {CategoryPickerItem{"0", Names[0], false}, CategoryPickerItem{"4", Names[1], true},
                  CategoryPickerItem{"9", Names[2], false}};
    return std::make_shared<PickerViewCategoryModel>(field, items);
}

class PickerViewModels : public ::testing::TestWithParam<ModelCase> {};

} // namespace

TEST_P(PickerViewModels, TurningTheWheelWritesTheRowNameIntoTheField) {
    QLineEdit field;
    PickerView picker;
    auto model = GetParam().Make(&field, false);
    picker.SetModel(model);
    EXPECT_EQ(model->NumberOfComponents(&picker), 1);
    EXPECT_EQ(picker.NumberOfRowsInComponent(0), 3);
    EXPECT_EQ(model->RowHeightForComponent(&picker, 0), GetParam().RowHeight);
    EXPECT_EQ(model->TitleForRow(&picker, 1, 0), Names[1]);

    picker.UserSelect(2);
    EXPECT_EQ(field.text(), Names[2]); // the name, never the identifier
    picker.UserSelect(0);
    EXPECT_EQ(field.text(), Names[0]); // the placeholder row too

    // The picker's own selection counts, not the row handed to the call.
    model->DidSelectRow(&picker, 2, 0);
    // Row 0 is still selected from the last UserSelect, so the field keeps "Choose one"; going by
    // the row argument 2 would have written "Boiler".
    EXPECT_EQ(field.text(), Names[0]);

    // Selecting from code leaves the field alone.
    field.clear();
    // Unlike UserSelect, Select moves the wheel without the model writing. The field was emptied
    // first so that any write would show.
    picker.Select(1, 0, false);
    EXPECT_EQ(picker.SelectedRowInComponent(0), 1);
    EXPECT_TRUE(field.text().isEmpty());
}

TEST_P(PickerViewModels, AnEmptyListGivesNoRowsAndNeverWritesTheField) {
    QLineEdit field;
    // A text that is not empty tells "nothing written" apart from "an empty name written".
    field.setText("untouched");
    PickerView picker;
    picker.SetModel(GetParam().Make(&field, true));
    EXPECT_EQ(picker.NumberOfRowsInComponent(0), 0);
    EXPECT_EQ(picker.SelectedRowInComponent(0), -1);
    picker.UserSelect(0);
    // Called directly, so the model itself must cope with a selection of -1, whatever the picker
    // does with a row that does not exist.
    picker.Model()->DidSelectRow(&picker, 0, 0);
    EXPECT_EQ(field.text(), "untouched");
}

// The generator's names become part of the test names, so each must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(All, PickerViewModels,
                         ::testing::Values(ModelCase{"WithId", WithId, 40}, ModelCase{"Default", Default, 40},
                                           ModelCase{"Category", Category, 80}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(PickerViewWithIdModel, SeesLaterChangesOfTheCallersList) {
    QLineEdit field;
    auto items = std::make_shared<QList<PickerItem>>();
    PickerView picker;
    // The list is still empty here. The rows added below can appear only because the model shares
    // the list rather than copying it.
    picker.SetModel(std::make_shared<PickerViewWithIdModel>(&field, items));
    items->append(PickerItem{"0", "No unit"});
    items->append(PickerItem{"31", "Unit 31"});
    // After the list has changed the picker is told to reload before a row is selected.
    picker.ReloadAllComponents();
    picker.UserSelect(1);
    EXPECT_EQ(field.text(), "Unit 31");
    // The model hands out no identifier; a caller finds it by using the picker's selected row as
    // an index into its own list.
    EXPECT_EQ(items->at(picker.SelectedRowInComponent(0)).Id, "31");
    EXPECT_EQ(PickerItem().Id, "0");
    EXPECT_TRUE(PickerItem().Name.isNull());
}

TEST(PickerViewCategoryModel, RowsShowTheTypeCaptionOnlyForTypedCategories) {
    QLineEdit field;
    PickerView picker;
    picker.SetModel(Category(&field, false));
    // Rows have views while they are on screen.
    picker.resize(picker.sizeHint());
    picker.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
    auto* plain = qobject_cast<CategoryPickerView*>(picker.ViewOfRow(0));
    auto* typed = qobject_cast<CategoryPickerView*>(picker.ViewOfRow(1));
    ASSERT_TRUE(plain && typed);
    EXPECT_EQ(plain->Name(), Names[0]);
    // isHidden() tells whether the label itself was hidden, whereas isVisible() would also depend
    // on its parents.
    EXPECT_TRUE(plain->categoryTypeLabel()->isHidden());
    EXPECT_EQ(plain->CategoryTypeLabelHeight(), 0);
    EXPECT_EQ(typed->Name(), Names[1]);
    EXPECT_FALSE(typed->categoryTypeLabel()->isHidden());
    EXPECT_EQ(typed->CategoryTypeLabelHeight(), 20);
    EXPECT_EQ(typed->categoryTypeLabel()->height(), 20);
    // A new view for every row the picker asks for.
    std::unique_ptr<QWidget> fresh(picker.Model()->ViewForRow(&picker, 1, 0, typed));
    EXPECT_NE(fresh.get(), typed);
}
