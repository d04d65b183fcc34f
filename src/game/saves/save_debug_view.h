#pragma once
// The saves page of the debug panel: save now, reset the save to first-start states, and the
// current save as JSON (what the next save would write).
#include <memory>
#include <string>

#include "game/saves/save_parser.h"
#include "game/saves/save_signals.h"
#include "game/saves/saver.h"
#include "ioc/injectable.h"
#include "ioc/resolver.h"

namespace rumpus::saves {

class SaveDebugView : public virtual ioc::Injectable {
  public:
    void Inject(ioc::Resolver& r) override;

    // Requests a save (written at the end of this frame unless saving is blocked).
    void SaveNow();
    // Puts every persistent service into its first-start state and saves that; the replaced save
    // stays as the backup.
    void ResetSave();
    std::string CurrentSaveJson() const;
    void Draw();

  private:
    std::shared_ptr<SaveRequested> saveRequested_;
    std::shared_ptr<ISaver> saver_;
    std::shared_ptr<ISaveablesRegistry> registry_;
    std::shared_ptr<ISaveParser> parser_;
    std::string shown_;
};

}  // namespace rumpus::saves
