// The docking manager: the component a form holds to set up docking (auto-hide timings, zone and frame
// widths, colour, font, images, the look-and-feel that picks the dock painter, the options, the default
// properties of the sites docking creates, and the form-wide docking events). One a form at most; the
// controller finds it by form and passes every change on to the form's dock controls.
#pragma once

#include "ui/docking/kxTabContainer.h"
#include "ui/foundation/gxClasses.h"

// These names are only pointed to in this header, so a forward declaration is enough; code that
// calls into them needs their own headers. TkxDockingManager is named here too because the
// properties class below points back to it before it is defined.
class TChangeLink;
class TCustomImageList;
class TFont;
class TkxDockControlCustomCaptionButtons;
class TPopupMenu;
class TkxDockingManager;

// What a site that docking creates takes over when it is made.
class TkxCustomDockControlProperties : public TPersistent {
  KX_CLASS(TkxCustomDockControlProperties, TPersistent)
 public:
  // Setup is a virtual step apart from the C++ constructor, so a derived class can add to it, as
  // the tab container's class does. Until it has run, the fields hold just the defaults written
  // below and the pointers are null.
  virtual void Create(TkxDockingManager* AOwner);
  void Destroy() override;
  // The copy is written from the source's side: Dest is the object that receives the values. A
  // derived class with further values has to extend this, or they are left out of the copy.
  void AssignTo(TPersistent* Dest) override;

  TkxDockingManager* Manager() const { return FOwner; }
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TFont* Font() const { return FFont; }
  void SetFont(TFont* Value);
  bool ManagerColor() const { return FManagerColor; }
  void SetManagerColor(bool Value);
  bool ManagerFont() const { return FManagerFont; }
  void SetManagerFont(bool Value);
  TPopupMenu* PopupMenu() const { return FPopupMenu; }
  // Stores the pointer and does nothing else. The other inline setters here are plain stores as
  // well, so none of them reaches a site that exists already.
  void SetPopupMenu(TPopupMenu* Value) { FPopupMenu = Value; }
  bool ShowCaption() const { return FShowCaption; }
  void SetShowCaption(bool Value) { FShowCaption = Value; }
  // Returned by reference: a reference that is kept shows the new set after SetAllowDockClients.
  // Copy it to hold on to the old value.
  const TkxDockingTypes& AllowDockClients() const { return FAllowDockClients; }
  void SetAllowDockClients(const TkxDockingTypes& Value) { FAllowDockClients = Value; }
  TkxDockControlCustomCaptionButtons* CustomCaptionButtons() const { return FCustomCaptionButtons; }
  void SetCustomCaptionButtons(TkxDockControlCustomCaptionButtons* Value);
  // The manager's colour or font, for the values that follow it.
  void TakeManagerValues();

 protected:
  TPersistent* GetOwner() const override;

  TkxDockingManager* FOwner = nullptr;
  TkxDockingTypes FAllowDock;
  TkxDockingTypes FAllowDockClients;
  bool FAllowFloating = true;
  String FCaption;
  TkxCaptionButtons FCaptionButtons;
  TkxDockControlCustomCaptionButtons* FCustomCaptionButtons = nullptr;
  bool FDockable = true;
  Integer FImageIndex = -1;
  bool FShowCaption = true;
  // The same starting colour as the manager's own FColor, so the two agree before either is
  // changed.
  TColor FColor = clBtnFace;
  TCursor FCursor = 0;
  TFont* FFont = nullptr;
  String FHint;
  // Colour and font follow the manager separately, and both do so from the start. One can be set
  // apart while the other goes on following.
  bool FManagerColor = true;
  bool FManagerFont = true;
  TPopupMenu* FPopupMenu = nullptr;
  bool FShowHint = false;
  NativeInt FTag = 0;
};

// Adds no members: the class exists as a runtime type of its own, by which these defaults can be
// told from those of other sites.
class TkxLayoutDockSiteProperties : public TkxCustomDockControlProperties {
  KX_CLASS(TkxLayoutDockSiteProperties, TkxCustomDockControlProperties)
};

class TkxFloatDockSiteProperties : public TkxCustomDockControlProperties {
  KX_CLASS(TkxFloatDockSiteProperties, TkxCustomDockControlProperties)
};

// Serves both horizontal and vertical containers, as the two getters in the manager show. The
// class alone therefore can't tell which of the two an object is for.
class TkxSideContainerDockSiteProperties : public TkxCustomDockControlProperties {
  KX_CLASS(TkxSideContainerDockSiteProperties, TkxCustomDockControlProperties)
};

// With the tab settings a new tab container takes.
class TkxTabContainerDockSiteProperties : public TkxCustomDockControlProperties {
  KX_CLASS(TkxTabContainerDockSiteProperties, TkxCustomDockControlProperties)
 public:
  void Create(TkxDockingManager* AOwner) override;
  void Destroy() override;
  void AssignTo(TPersistent* Dest) override;
  void DefineProperties(TFiler* Filer) override;
  TkxDockingTabControlProperties* TabsProperties() const { return FTabsProperties; }
  // Goes through Assign, so FTabsProperties keeps pointing at the same object and Value itself is
  // not kept. The pointer starts as null, so the object has to exist before this is called.
  void SetTabsProperties(TkxDockingTabControlProperties* Value) { FTabsProperties->Assign(Value); }

 private:
  TkxDockingTabControlProperties* FTabsProperties = nullptr;
};

using TkxDockManagerNotifyEvent = std::function<void(TObject* Sender)>;

class TkxDockingManager : public TgxScalableComponent {
  KX_CLASS(TkxDockingManager, TgxScalableComponent)
 public:
  // Raises, and leaves nothing behind, when the form has a manager already.
  void Create(TComponent* AOwner) override;
  void Destroy() override;

  TCustomForm* ParentForm() const;
  TClass PainterClass();
  virtual TClass GetActualPainterClass();
  virtual void CreatePainterClass();
  virtual void ReleasePainterClass();

  // The size is cast because the list counts in an unsigned type while indexes here are Integer.
  // Valid indexes run from 0 to this count less one.
  Integer DefaultSitesPropertiesCount() const { return static_cast<Integer>(FDefaultSitesProperties.size()); }
  // None outside the list.
  TkxCustomDockControlProperties* DefaultSitesProperties(Integer AIndex) const;
  TkxLayoutDockSiteProperties* DefaultLayoutSiteProperties() const;
  TkxFloatDockSiteProperties* DefaultFloatSiteProperties() const;
  TkxSideContainerDockSiteProperties* DefaultHorizContainerSiteProperties() const;
  TkxSideContainerDockSiteProperties* DefaultVertContainerSiteProperties() const;
  TkxTabContainerDockSiteProperties* DefaultTabContainerSiteProperties() const;
  void SetDefaultLayoutSiteProperties(TkxLayoutDockSiteProperties* Value);
  void SetDefaultFloatSiteProperties(TkxFloatDockSiteProperties* Value);
  void SetDefaultHorizContainerSiteProperties(TkxSideContainerDockSiteProperties* Value);
  void SetDefaultVertContainerSiteProperties(TkxSideContainerDockSiteProperties* Value);
  void SetDefaultTabContainerSiteProperties(TkxTabContainerDockSiteProperties* Value);
  // The five default objects are filed only while the manager hands them out.
  bool IsDefaultSitePropertiesStored() const { return FUseDefaultSitesProperties; }

  Integer AutoHideInterval() const { return FAutoHideInterval; }
  // The intervals and the moving size are stored as given, with no range check and no notice to
  // the dock controls. Code that uses them sees a new value when it next reads the getter.
  void SetAutoHideInterval(Integer Value) { FAutoHideInterval = Value; }
  Integer AutoHideMovingInterval() const { return FAutoHideMovingInterval; }
  void SetAutoHideMovingInterval(Integer Value) { FAutoHideMovingInterval = Value; }
  Integer AutoHideMovingSize() const { return FAutoHideMovingSize; }
  void SetAutoHideMovingSize(Integer Value) { FAutoHideMovingSize = Value; }
  Integer AutoShowInterval() const { return FAutoShowInterval; }
  void SetAutoShowInterval(Integer Value) { FAutoShowInterval = Value; }
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TkxDockingStyle DockStyle() const { return FDockStyle; }
  void SetDockStyle(TkxDockingStyle Value);
  Integer DockZonesWidth() const { return FDockZonesWidth; }
  void SetDockZonesWidth(Integer Value);
  TFont* Font() const { return FFont; }
  void SetFont(TFont* Value);
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);
  TgxLookAndFeel* LookAndFeel() const { return FLookAndFeel; }
  void SetLookAndFeel(TgxLookAndFeel* Value);
  // A reference to the live set, not a snapshot: compare or copy it before calling SetOptions if
  // the old options matter.
  const TkxDockingOptions& Options() const { return FOptions; }
  void SetOptions(const TkxDockingOptions& Value);
  Integer ResizeZonesWidth() const { return FResizeZonesWidth; }
  void SetResizeZonesWidth(Integer Value);
  Integer SelectionFrameWidth() const { return FSelectionFrameWidth; }
  void SetSelectionFrameWidth(Integer Value) { FSelectionFrameWidth = Value; }
  Integer TabsScrollInterval() const { return FTabsScrollInterval; }
  void SetTabsScrollInterval(Integer Value) { FTabsScrollInterval = Value; }
  bool UseDefaultSitesProperties() const { return FUseDefaultSitesProperties; }
  // Just flips the flag: the default objects are neither made nor freed here.
  // IsDefaultSitePropertiesStored returns this same flag, so whether they are filed changes at
  // once.
  void SetUseDefaultSitesProperties(bool Value) { FUseDefaultSitesProperties = Value; }

  TkxDockControlNotifyEvent OnActiveDockControlChanged;
  TkxCreateSiteEvent OnCreateFloatSite, OnCreateLayoutSite, OnCreateSideContainer, OnCreateTabContainer;
  TkxCustomDrawSelectionEvent OnCustomDrawDockingSelection, OnCustomDrawResizingSelection;
  TkxDockControlNotifyEvent OnLayoutChanged;
  // This is a std::function, and calling an empty one throws, so test it before raising the event.
  TkxDockManagerNotifyEvent OnViewChanged;
  TkxUpdateZonesEvent OnUpdateDockZones, OnUpdateResizeZones;

 protected:
  // Runs once the form's stored properties have been read. Until then values arrive one by one,
  // and a setter can't count on the others being in place.
  void Loaded() override;
  // The framework calls this with opRemove when a component goes away. It is the place to drop
  // pointers to components that live apart from the manager, such as the image list.
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // The scale is the fraction M / D: with M = 144 and D = 96, a width of 20 becomes 30.
  void ChangeScale(Integer M, Integer D) override;
  void DefineProperties(TFiler* Filer) override;
  virtual void CreateDefaultSitesProperties();
  virtual void DestroyDefaultSitesProperties();
  // The old "ViewStyle" identifier: vsStandard, vsNET, vsOffice11 pick a look, vsXP the native style.
  void ReadViewStyle(TReader* Reader);

 private:
  bool IsLoading() const { return ComponentState().Contains(csLoading); }
  void DoOnFontChanged();
  void DoOnImagesChanged();
  void DoOnLFChanged();
  void DefaultPropertiesTakeManagerValues();

  Integer FAutoHideInterval = 500;
  Integer FAutoHideMovingInterval = 1;
  Integer FAutoHideMovingSize = 20;
  Integer FAutoShowInterval = 300;
  // A change link is how an image list tells its users that its pictures changed, as opposed to
  // SetImages, which swaps the list itself.
  TChangeLink* FChangeLink = nullptr;
  TColor FColor = clBtnFace;
  // Raw pointers held by base type: clearing the vector frees none of the objects, so they have to
  // be freed one by one before it is emptied.
  std::vector<TkxCustomDockControlProperties*> FDefaultSitesProperties;
  TkxDockingStyle FDockStyle = dsStandard;
  Integer FDockZonesWidth = 20;
  TFont* FFont = nullptr;
  TCustomImageList* FImages = nullptr;
  TgxLookAndFeel* FLookAndFeel = nullptr;
  TkxDockingOptions FOptions;
  TClass FPainterClass = nullptr;
  Integer FResizeZonesWidth = 3;
  Integer FSelectionFrameWidth = 4;
  Integer FTabsScrollInterval = 300;
  bool FUseDefaultSitesProperties = true;
  bool FRegistered = false;
};
