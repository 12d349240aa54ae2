#include "common/file_comment.h"

#include <gtest/gtest.h>

#include <string>

#include "common/pstring.h"

namespace {

TEST(UnwrappedComment, DropsTheMarksAndWhatAFaultyLengthLetsThrough) {
  struct row {
    std::string stored;
    std::string comment;
  };
  const row rows[] = {
      {"\bFiltro de prueba\x1a", "Filtro de prueba"},
      {"\b\x1a", ""},
      {"", ""},
      {"\b", ""},
      {"\b" + std::string(77, 'y'), std::string(76, 'y')},  // cut to 78: the mark was lost
      {"\bABC\x1a" + std::string(73, '\0'), "ABC"},          // a length byte saying 78 or more
      {"\bABC\x1a" "basura\x1a", "ABC"},
  };
  for (const row& r : rows) EXPECT_EQ(common::unwrapped_comment(r.stored), r.comment) << r.stored;
}

// The field as a file holds it when its length byte says 255: the view stops at the field.
TEST(UnwrappedComment, ALengthByteOf255ShowsOnlyTheComment) {
  common::pstring<78> field;
  field.assign("\bCorto\x1a");
  field.chars[20] = 'Q';
  field.length = 255;
  EXPECT_EQ(common::unwrapped_comment(field.view()), "Corto");
}

}  // namespace
