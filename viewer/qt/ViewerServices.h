#pragma once
// The Qt services with the viewer's settings behind the windows' program facts.
#include "common/qt/QtServices.h"

namespace tolv {

class ViewerServices : public QtServices {
public:
  ProgramFacts programFacts() override;
};

}  // namespace tolv
