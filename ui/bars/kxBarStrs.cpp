// The bar manager's texts.
#include "ui/bars/kxBarStrs.h"

#include "ui/foundation/kxCore.h"

// Defines the texts that the bar, toolbar and ribbon code shows to users, and makes them known by
// name. Each text is a TResStringRec at namespace scope. The table kxBarResourceStrings then joins
// the record's identifier, spelled as a string, to its address and a number.
// AddResourceStringNames walks that table and passes name and address on to a product object, and
// the static Registration object ties that function to the product name during start-up. A new
// text therefore needs a definition, a table entry and a matching entry count. Definitions and
// table keep the same order, which makes them easy to compare.
const TResStringRec kxSBAR_LOOKUPDIALOGCAPTION{u"Select value"};
// The text "OK" also stands in kxSBAR_DIALOGOK and kxSBAR_OK, and "Cancel" is repeated in the same
// way. They are separate records with their own names in the table, so changing this one leaves
// the buttons that use the others as they were. Do not fold them into one, because each name is a
// key of its own.
const TResStringRec kxSBAR_LOOKUPDIALOGOK{u"OK"};
const TResStringRec kxSBAR_LOOKUPDIALOGCANCEL{u"Cancel"};
const TResStringRec kxSBAR_DIALOGOK{u"OK"};
const TResStringRec kxSBAR_DIALOGCANCEL{u"Cancel"};
// The suffix of the color names counts from 0 to 15 and the table keeps them in that order, so the
// number stored for color n is 64245 + n. Black (0) has 64245, Lime (10) has 64255 and White (15)
// has 64260. A name inserted in the middle would shift the ones after it.
const TResStringRec kxSBAR_COLOR_STR_0{u"Black"};
const TResStringRec kxSBAR_COLOR_STR_1{u"Maroon"};
const TResStringRec kxSBAR_COLOR_STR_2{u"Green"};
const TResStringRec kxSBAR_COLOR_STR_3{u"Olive"};
const TResStringRec kxSBAR_COLOR_STR_4{u"Navy"};
const TResStringRec kxSBAR_COLOR_STR_5{u"Purple"};
const TResStringRec kxSBAR_COLOR_STR_6{u"Teal"};
// Gray comes before Silver here, as in the order of the VCL color constants. The classic console
// palette has it the other way round, with light gray at 7 and dark gray at 8, so a console color
// index cannot be used directly as the suffix.
const TResStringRec kxSBAR_COLOR_STR_7{u"Gray"};
const TResStringRec kxSBAR_COLOR_STR_8{u"Silver"};
const TResStringRec kxSBAR_COLOR_STR_9{u"Red"};
const TResStringRec kxSBAR_COLOR_STR_10{u"Lime"};
const TResStringRec kxSBAR_COLOR_STR_11{u"Yellow"};
const TResStringRec kxSBAR_COLOR_STR_12{u"Blue"};
const TResStringRec kxSBAR_COLOR_STR_13{u"Fuchsia"};
const TResStringRec kxSBAR_COLOR_STR_14{u"Aqua"};
const TResStringRec kxSBAR_COLOR_STR_15{u"White"};
// The parentheses set this choice and the next one apart from real color names such as "Black".
// Both also stay out of the numbered series, so suffixes 0 to 15 cover named colors only.
const TResStringRec kxSBAR_COLORAUTOTEXT{u"(automatic)"};
const TResStringRec kxSBAR_COLORCUSTOMTEXT{u"(custom)"};
const TResStringRec kxSBAR_DATETODAY{u"Today"};
// Reads the same as kxSBAR_CLEAR further down but is a different record: the table stores 64264
// for this one and 64364 for the other. An edit meant for both has to be made twice.
const TResStringRec kxSBAR_DATECLEAR{u"Clear"};
const TResStringRec kxSBAR_DATEDIALOGCAPTION{u"Datedialogcaption"};
const TResStringRec kxSBAR_TREEVIEWDIALOGCAPTION{u"Treeviewdialogcaption"};
const TResStringRec kxSBAR_IMAGEDIALOGCAPTION{u"Imagedialogcaption"};
const TResStringRec kxSBAR_IMAGEINDEX{u"Imageindex"};
const TResStringRec kxSBAR_IMAGETEXT{u"Imagetext"};
const TResStringRec kxSBAR_PLACEFORCONTROL{u"Placeforcontrol"};
const TResStringRec kxSBAR_CANTASSIGNCONTROL{u"Cantassigncontrol"};
const TResStringRec kxSBAR_GXEDITVALUEDIALOGCAPTION{u"Gxeditvaluedialogcaption"};
// The %s is a format placeholder, so the text must go through a formatting call with one string
// argument, the toolbar name. Shown as it is, the user would see the two characters. The quotes
// around it belong to the text: a toolbar called Main gives "the 'Main' toolbar". A translation
// has to keep exactly one %s.
const TResStringRec kxSBAR_WANTTORESETTOOLBAR{
    u"Are you sure you want to reset the changes made to the '%s' toolbar?"};
// The compiler joins the adjacent literals into one string without adding anything between them.
// The space at the end of a piece is thus the only thing that keeps "default" and "set", or "Are"
// and "you", apart. The message also makes a promise, that explicit customizations survive, so
// whatever runs after the user agrees must clear the usage record and leave those alone.
const TResStringRec kxSBAR_WANTTORESETUSAGEDATA{
    u"This will delete the record of the commands you've used in this application and restore the default "
    u"set of visible commands to the menus and toolbars. It will not undo any explicit customizations.   Are "
    u"you sure you want to proceed?"};
// The class name is plain text inside the literal here and in the next two messages, as is
// TWinControl in the next one. The compiler does not check it, so renaming the class means editing
// these strings by hand.
const TResStringRec kxSBAR_BARMANAGERMORETHANONE{u"A control should contain only a single TkxBarManager"};
const TResStringRec kxSBAR_BARMANAGERBADOWNER{u"TkxBarManager should have TWinControl as its Owner"};
const TResStringRec kxSBAR_NOBARMANAGERS{u"There are no TkxBarManagers available"};
// Takes one string argument for the name of a single toolbar. The plural form that follows has no
// %s, since it speaks of the whole selection, and needs no argument. Choose between them by the
// number of toolbars selected, not by what text is at hand.
const TResStringRec kxSBAR_WANTTODELETETOOLBAR{u"Are you sure you want to delete the '%s' toolbar?"};
const TResStringRec kxSBAR_WANTTODELETETOOLBARS{u"Are you sure you want to delete selected toolbars?"};
const TResStringRec kxSBAR_WANTTODELETECATEGORY{u"Are you sure you want to delete the '%s' category?"};
// Close in wording to the category question above, and both take the category name as their one
// argument. This one speaks of the commands inside the category and the other of the category
// itself, so swapping them would have the user agree to a different deletion.
const TResStringRec kxSBAR_WANTTOCLEARCOMMANDS{
    u"Are you sure you want to delete all commands in the '%s' category?"};
const TResStringRec kxSBAR_RECURSIVEMENUS{u"You cannot create recursive menus"};
const TResStringRec kxSBAR_COMMANDNAMECANNOTBEBLANK{u"A command name cannot be blank. Please enter a name."};
// The argument is the name that is already in use, which lets the user see what clashed before
// typing another. Like the blank name message above, it both reports the problem and says what to
// do next.
const TResStringRec kxSBAR_TOOLBAREXISTS{u"A toolbar named '%s' already exists. Type another name."};
const TResStringRec kxSBAR_RECURSIVEGROUPS{u"You cannot create recursive groups"};
// Here too the literal is split over lines, and the space after "these" must stay or the text
// would end in "theselinks?". The question is about the links of the item, of which there are
// several, and so warns that more than the selected place is affected.
const TResStringRec kxSBAR_WANTTODELETECOMPLEXITEM{
    u"One of the selected objects is an item which has several links. Are you sure you want to delete these "
    u"links?"};
const TResStringRec kxSBAR_CANTPLACEQUICKACCESSGROUPBUTTON{u"Cantplacequickaccessgroupbutton"};
const TResStringRec kxSBAR_QUICKACCESSGROUPBUTTONTOOLBARNOTDOCKEDINRIBBON{
    u"Quickaccessgroupbuttontoolbarnotdockedinribbon"};
const TResStringRec kxSBAR_QUICKACCESSALREADYHASGROUPBUTTON{u"Quickaccessalreadyhasgroupbutton"};
const TResStringRec kxSBAR_CANTPLACESEPARATOR{u"A separator item cannot be placed on the specified toolbar"};
const TResStringRec kxSBAR_CANTPLACERIBBONGALLERY{u"Cantplaceribbongallery"};
const TResStringRec kxSBAR_CANTPLACESKINCHOOSERGALLERY{u"Cantplaceskinchoosergallery"};
const TResStringRec kxSBAR_CANTMERGEBARMANAGER{u"You cannot merge with the specified bar manager"};
const TResStringRec kxSBAR_CANTMERGETOOLBAR{u"You cannot merge with the specified toolbar"};
// Covers the case where the target toolbar is itself already merged. The more general refusal for
// a toolbar is kxSBAR_CANTMERGETOOLBAR, which gives no reason, so this one is the more helpful
// choice when the cause is known.
const TResStringRec kxSBAR_CANTMERGEWITHMERGEDTOOLBAR{
    u"You cannot merge a toolbar with a toolbar that is already merged"};
const TResStringRec kxSBAR_CANTUNMERGETOOLBAR{u"You cannot unmerge the specified toolbar"};
const TResStringRec kxSBAR_ONEOFTOOLBARSALREADYMERGED{u"Oneoftoolbarsalreadymerged"};
const TResStringRec kxSBAR_ONEOFTOOLBARSHASMERGEDTOOLBARS{u"Oneoftoolbarshasmergedtoolbars"};
// Needs one argument, while the two messages after it need two. Passing the same argument list to
// all three would leave a placeholder unfilled or a name unused.
const TResStringRec kxSBAR_TOOLBARHASMERGEDTOOLBARS{u"The '%s' toolbar has merged toolbars"};
// The two %s are filled from left to right: first the toolbar that is being talked about, then the
// one it is merged with. Arguments "Edit" and "Main" give "The 'Edit' toolbar is already merged
// with the 'Main' toolbar". The next message has the same order, so one argument list fits both.
const TResStringRec kxSBAR_TOOLBARSALREADYMERGED{u"The '%s' toolbar is already merged with the '%s' toolbar"};
const TResStringRec kxSBAR_TOOLBARSARENOTMERGED{u"The '%s' toolbar is not merged with the '%s' toolbar"};
const TResStringRec kxSBAR_RIBBONCANTMERGE{u"Ribboncantmerge"};
const TResStringRec kxSBAR_RIBBONCANTMERGETAB{u"Ribboncantmergetab"};
const TResStringRec kxSBAR_RIBBONCANTMERGEWITHOUTBARMANAGER{u"Ribboncantmergewithoutbarmanager"};
const TResStringRec kxSBAR_RIBBONCANTUNMERGE{u"Ribboncantunmerge"};
const TResStringRec kxSBAR_RIBBONCANTUNMERGETAB{u"Ribboncantunmergetab"};
const TResStringRec kxSBAR_RIBBONONEOFTABGROUPSALREADYMERGED{u"Ribbononeoftabgroupsalreadymerged"};
const TResStringRec kxSBAR_RIBBONSARENOTMERGED{u"Ribbonsarenotmerged"};
const TResStringRec kxSBAR_RIBBONTABSARENOTMERGED{u"Ribbontabsarenotmerged"};
// Easily confused with kxSBAR_MINIMIZERIBBON, which lacks the inner RIBBON_ and is a record of its
// own. The table stores 64310 for this one and 64399 for the other, and the lookup names differ as
// well.
const TResStringRec kxSBAR_RIBBON_MINIMIZERIBBON{u"Ribbon minimizeribbon"};
const TResStringRec kxSBAR_RIBBON_RESTORERIBBON{u"Ribbon restoreribbon"};
const TResStringRec kxSBAR_RIBBON_PINRIBBON{u"Ribbon pinribbon"};
const TResStringRec kxSBAR_RIBBONFORM_CLOSE{u"Ribbonform close"};
const TResStringRec kxSBAR_RIBBONFORM_DISPLAYOPTIONS{u"Ribbonform displayoptions"};
const TResStringRec kxSBAR_RIBBONFORM_HELP{u"Ribbonform help"};
const TResStringRec kxSBAR_RIBBONFORM_MAXIMIZE{u"Ribbonform maximize"};
const TResStringRec kxSBAR_RIBBONFORM_MINIMIZE{u"Ribbonform minimize"};
const TResStringRec kxSBAR_RIBBONFORM_RESTOREDOWN{u"Ribbonform restoredown"};
const TResStringRec kxSBAR_RIBBONFORM_RESTOREUP{u"Ribbonform restoreup"};
// Starts a run of three options, each with a caption directly followed by its description. The
// table keeps the pairs together, with even numbers for the captions (64320, 64322, 64324) and the
// next odd number for the description. A fourth option should bring both texts.
const TResStringRec kxSBAR_RIBBONDISPLAYOPTIONS_AUTOHIDERIBBON_CAPTION{
    u"Ribbondisplayoptions autohideribbon caption"};
const TResStringRec kxSBAR_RIBBONDISPLAYOPTIONS_AUTOHIDERIBBON_DESCRIPTION{
    u"Ribbondisplayoptions autohideribbon description"};
const TResStringRec kxSBAR_RIBBONDISPLAYOPTIONS_SHOWTABS_CAPTION{u"Ribbondisplayoptions showtabs caption"};
const TResStringRec kxSBAR_RIBBONDISPLAYOPTIONS_SHOWTABS_DESCRIPTION{
    u"Ribbondisplayoptions showtabs description"};
const TResStringRec kxSBAR_RIBBONDISPLAYOPTIONS_SHOWTABSANDCOMMANDS_CAPTION{
    u"Ribbondisplayoptions showtabsandcommands caption"};
const TResStringRec kxSBAR_RIBBONDISPLAYOPTIONS_SHOWTABSANDCOMMANDS_DESCRIPTION{
    u"Ribbondisplayoptions showtabsandcommands description"};
const TResStringRec kxSBAR_DEFAULTCATEGORYNAME{u"Default"};
// The captions for new items carry no ampersand, so they give no access key by themselves. The
// entries that create such items have their own texts in the CP group below, where "Add &Button"
// belongs with "New Button".
const TResStringRec kxSBAR_NEWBUTTONCAPTION{u"New Button"};
const TResStringRec kxSBAR_NEWITEMCAPTION{u"New Item"};
const TResStringRec kxSBAR_NEWRIBBONGALLERYITEMCAPTION{u"Newribbongalleryitemcaption"};
const TResStringRec kxSBAR_NEWSEPARATORCAPTION{u"New Separator"};
const TResStringRec kxSBAR_NEWSUBITEMCAPTION{u"New SubItem"};
// In Windows menus and labels an ampersand is not shown but marks the following letter as the
// access key, so this appears as "Add SubItem" with the S underlined. Where a text is drawn
// without that handling, the ampersand would become visible. A translation has to place the mark
// again on a letter that its own wording contains.
const TResStringRec kxSBAR_CP_ADDSUBITEM{u"Add &SubItem"};
const TResStringRec kxSBAR_CP_ADDBUTTON{u"Add &Button"};
// The mark sits on the second letter, so the key is A and not the initial L. Access keys need not
// be initials, and the position of the ampersand alone decides.
const TResStringRec kxSBAR_CP_ADDLARGEBUTTON{u"Add L&argeButton"};
const TResStringRec kxSBAR_CP_ADDSEPARATOR{u"Add &Separator"};
const TResStringRec kxSBAR_CP_ADDKXITEM{u"Add &Item"};
const TResStringRec kxSBAR_CP_ADDGXITEM{u"Cp addgxitem"};
const TResStringRec kxSBAR_CP_ADDGROUPBUTTON{u"Cp addgroupbutton"};
const TResStringRec kxSBAR_CP_DELETEITEM{u"Delete Item"};
const TResStringRec kxSBAR_CP_DELETELINK{u"Delete Link"};
// Has no dots, unlike kxSBAR_TRESET with "&Reset...". By Windows convention the dots announce that
// a command asks for something more before it acts, so the two texts are not interchangeable even
// though their access key is the same.
const TResStringRec kxSBAR_CP_RESET{u"&Reset"};
const TResStringRec kxSBAR_CP_DELETE{u"&Delete"};
const TResStringRec kxSBAR_CP_NAME{u"&Name:"};
const TResStringRec kxSBAR_CP_CAPTION{u"&Caption:"};
const TResStringRec kxSBAR_CP_BUTTONPAINTSTYLEMENU{u"Cp buttonpaintstylemenu"};
// The key is U because D already belongs to "&Delete" in this same group of texts.
const TResStringRec kxSBAR_CP_DEFAULTSTYLE{u"Defa&ult style"};
// This text and the next differ in scope, always or in menus only, and their access keys are T and
// O. Since the words are nearly alike, the part in parentheses is what tells the user the styles
// apart and should not be dropped to save room.
const TResStringRec kxSBAR_CP_TEXTONLYALWAYS{u"&Text Only (Always)"};
const TResStringRec kxSBAR_CP_TEXTONLYINMENUS{u"Text &Only (in Menus)"};
const TResStringRec kxSBAR_CP_IMAGEANDTEXT{u"Image &and Text"};
const TResStringRec kxSBAR_CP_BEGINAGROUP{u"Begin a &Group"};
const TResStringRec kxSBAR_CP_VISIBLE{u"&Visible"};
const TResStringRec kxSBAR_CP_MOSTRECENTLYUSED{u"&Most recently used"};
const TResStringRec kxSBAR_CP_DISTRIBUTED{u"Dis&tributed"};
const TResStringRec kxSBAR_CP_POSITIONMENU{u"&Position"};
const TResStringRec kxSBAR_CP_VIEWLEVELSMENU{u"View&Levels"};
const TResStringRec kxSBAR_CP_ALLVIEWLEVELS{u"All"};
// The leading space is part of the text, because this is a suffix to be put straight after another
// string: "Large" followed by it reads "Large ONLY". Trimming it would run the two words together.
const TResStringRec kxSBAR_CP_SINGLEVIEWLEVELITEMSUFFIX{u" ONLY"};
const TResStringRec kxSBAR_CP_BUTTONGROUPMENU{u"ButtonG&roup"};
const TResStringRec kxSBAR_CP_BUTTONGROUP{u"Group"};
const TResStringRec kxSBAR_CP_BUTTONUNGROUP{u"Ungroup"};
// The dots follow the Windows convention for commands that need further input, here a name or a
// choice. "Delete", "Clear" and "Move Up" in the same group have none, as they need no more
// details to act. Keep that difference when adding texts.
const TResStringRec kxSBAR_ADDEX{u"Add..."};
const TResStringRec kxSBAR_RENAMEEX{u"Rename..."};
// There are three delete captions. This one has no access key, whereas kxSBAR_CP_DELETE and
// kxSBAR_TDELETE both read "&Delete". Replacing one of those by this would silently remove the
// keyboard shortcut from the control that shows it.
const TResStringRec kxSBAR_DELETE{u"Delete"};
const TResStringRec kxSBAR_CLEAR{u"Clear"};
const TResStringRec kxSBAR_VISIBLE{u"Visible"};
const TResStringRec kxSBAR_OK{u"OK"};
const TResStringRec kxSBAR_CANCEL{u"Cancel"};
const TResStringRec kxSBAR_SUBMENUEDITOR{u"SubMenu Editor..."};
// The literal repeats the product name that kxBarStrsProductName holds, and nothing links the two.
// Changing the constant leaves this caption as it is.
const TResStringRec kxSBAR_SUBMENUEDITORCAPTION{u"KavrinBars SubMenu Editor"};
const TResStringRec kxSBAR_INSERTEX{u"Insert..."};
const TResStringRec kxSBAR_MOVEUP{u"Move Up"};
const TResStringRec kxSBAR_MOVEDOWN{u"Move Down"};
const TResStringRec kxSBAR_POPUPMENUEDITOR{u"Popupmenueditor"};
// The three tab captions have a space on either side as part of the text, which gives the words
// some room on the tab. Code that compares or looks up a caption has to count those spaces. The
// table numbers follow the suffix as 64373 + n, so the third has 64376.
const TResStringRec kxSBAR_TABSHEET1{u" Toolbars "};
const TResStringRec kxSBAR_TABSHEET2{u" Commands "};
const TResStringRec kxSBAR_TABSHEET3{u" Options "};
const TResStringRec kxSBAR_TOOLBARS{u"Toolb&ars:"};
const TResStringRec kxSBAR_TNEW{u"&New..."};
// The key is E because R is taken by "&Reset..." in this group. Together with "Toolb&ars:",
// "&New..." and "&Delete" the keys are A, N, E, D and R, with no letter used twice. Check against
// that set before moving a mark.
const TResStringRec kxSBAR_TRENAME{u"R&ename..."};
const TResStringRec kxSBAR_TDELETE{u"&Delete"};
const TResStringRec kxSBAR_TRESET{u"&Reset..."};
const TResStringRec kxSBAR_CLOSE{u"Close"};
const TResStringRec kxSBAR_CAPTION{u"Customize"};
// Both list labels start with C, so neither uses its initial: this one answers to G and
// "Comman&ds:" to D. In Windows a label's key moves the focus to the control that belongs to the
// label.
const TResStringRec kxSBAR_CATEGORIES{u"Cate&gories:"};
const TResStringRec kxSBAR_COMMANDS{u"Comman&ds:"};
// Ends in two spaces, as do "Personalized Menus and Toolbars  " and "Other  " further down. They
// are part of the string and leave a gap after the heading, so an editor or tool that trims blanks
// would change how it looks.
const TResStringRec kxSBAR_DESCRIPTION{u"Description  "};
const TResStringRec kxSBAR_MDIMINIMIZE{u"Minimize Window"};
const TResStringRec kxSBAR_MDIRESTORE{u"Restore Window"};
const TResStringRec kxSBAR_MDICLOSE{u"Close Window"};
const TResStringRec kxSBAR_CUSTOMIZE{u"&Customize..."};
const TResStringRec kxSBAR_ADDREMOVEBUTTONS{u"&Add or Remove Buttons"};
const TResStringRec kxSBAR_MOREBUTTONS{u"Morebuttons"};
const TResStringRec kxSBAR_RESETTOOLBAR{u"&Reset Toolbar"};
// Names the key combination in plain text. If the key that expands a menu is ever changed, this
// hint has to change with it, as nothing in the string is derived from the key.
const TResStringRec kxSBAR_EXPAND{u"Expand (Ctrl-Down)"};
const TResStringRec kxSBAR_DRAGTOMAKEMENUFLOAT{u"Drag to make this menu float"};
const TResStringRec kxSBAR_MORECOMMANDS{u"Morecommands"};
const TResStringRec kxSBAR_SHOWBELOWRIBBON{u"Showbelowribbon"};
const TResStringRec kxSBAR_SHOWABOVERIBBON{u"Showaboveribbon"};
const TResStringRec kxSBAR_MINIMIZERIBBON{u"Minimizeribbon"};
const TResStringRec kxSBAR_CUSTOMIZERIBBON{u"Customizeribbon"};
const TResStringRec kxSBAR_CUSTOMIZERIBBONQAT{u"Customizeribbonqat"};
const TResStringRec kxSBAR_ADDTOQAT{u"Addtoqat"};
const TResStringRec kxSBAR_ADDTOQATITEMNAME{u"Addtoqatitemname"};
const TResStringRec kxSBAR_REMOVEFROMQAT{u"Removefromqat"};
const TResStringRec kxSBAR_CUSTOMIZEQAT{u"Customizeqat"};
const TResStringRec kxSBAR_ADDGALLERYNAME{u"Addgalleryname"};
const TResStringRec kxSBAR_SHOWALLGALLERYGROUPS{u"Showallgallerygroups"};
const TResStringRec kxSBAR_HIDEALLGALLERYGROUPS{u"Hideallgallerygroups"};
const TResStringRec kxSBAR_CLEARGALLERYFILTER{u"Cleargalleryfilter"};
const TResStringRec kxSBAR_GALLERYEMPTYFILTERCAPTION{u"Galleryemptyfiltercaption"};
const TResStringRec kxSBAR_PIN{u"Pin"};
const TResStringRec kxSBAR_UNPIN{u"Unpin"};
// The trailing space is there so that something can be joined directly to it: with 1 added it
// becomes "Custom 1". Without the space the result would be "Custom1". Any search for names
// already given must use the text with its space.
const TResStringRec kxSBAR_TOOLBARNEWNAME{u"Custom "};
const TResStringRec kxSBAR_CATEGORYADD{u"Add Category"};
const TResStringRec kxSBAR_CATEGORYINSERT{u"Insert Category"};
const TResStringRec kxSBAR_CATEGORYRENAME{u"Rename Category"};
const TResStringRec kxSBAR_TOOLBARADD{u"Add Toolbar"};
const TResStringRec kxSBAR_TOOLBARRENAME{u"Rename Toolbar"};
// A field label with access key C, in contrast to the captions just above, such as "Add Category",
// which have no mark. The label for toolbars uses T, and so each keeps its own initial.
const TResStringRec kxSBAR_CATEGORYNAME{u"&Category name:"};
const TResStringRec kxSBAR_TOOLBARNAME{u"&Toolbar name:"};
const TResStringRec kxSBAR_CUSTOMIZINGFORM{u"Customizingform"};
const TResStringRec kxSBAR_MODIFY{u"... modify"};
const TResStringRec kxSBAR_PERSMENUSANDTOOLBARS{u"Personalized Menus and Toolbars  "};
// N is the key here because M goes to "&Menu animations:" below. The option texts from here on use
// N, U, R, L, T, H and M, each once, so a new option has to find a letter outside that set.
const TResStringRec kxSBAR_MENUSSHOWRECENTITEMS{u"Me&nus show recently used commands first"};
const TResStringRec kxSBAR_SHOWFULLMENUSAFTERDELAY{u"Show f&ull menus after a short delay"};
const TResStringRec kxSBAR_RESETUSAGEDATA{u"&Reset my usage data"};
const TResStringRec kxSBAR_OTHEROPTIONS{u"Other  "};
const TResStringRec kxSBAR_LARGEICONS{u"&Large icons"};
const TResStringRec kxSBAR_HINTOPT1{u"Show Tool&Tips on toolbars"};
const TResStringRec kxSBAR_HINTOPT2{u"Show s&hortcut keys in ToolTips"};
const TResStringRec kxSBAR_MENUANIMATIONS{u"&Menu animations:"};
// The animation names count from 1, unlike the colors, which count from 0. "(None)" takes the
// first place, in parentheses because it stands for no effect at all, and the table number is
// 64431 + n, which gives 64436 for "Fade". Code that turns a zero-based index into one of these
// names must add 1.
const TResStringRec kxSBAR_MENUANIM1{u"(None)"};
const TResStringRec kxSBAR_MENUANIM2{u"Random"};
const TResStringRec kxSBAR_MENUANIM3{u"Unfold"};
const TResStringRec kxSBAR_MENUANIM4{u"Slide"};
const TResStringRec kxSBAR_MENUANIM5{u"Fade"};
const TResStringRec kxSBAR_CANTFINDBARMANAGERFORSTATUSBAR{u"Cantfindbarmanagerforstatusbar"};
const TResStringRec kxSBAR_BUTTONDEFAULTACTIONDESCRIPTION{u"Buttondefaultactiondescription"};
// The one text without the kxSBAR_ or skx prefix. The table key is plain "SBlob" too, so a search
// by prefix will miss it. It lies outside any namespace, and a short name like this is more likely
// than the others to meet a global of the same name.
const TResStringRec SBlob{u"(Blob)"};
const TResStringRec kxSBAR_EXTRAPANEHEADER{u"Extrapaneheader"};
const TResStringRec kxSBAR_APPMENUOUTSIDERIBBON{u"Appmenuoutsideribbon"};
// The placeholder opens the sentence and has no quotes, unlike the toolbar messages. The inserted
// name therefore becomes the subject and should be written as it is to appear at the start of a
// sentence.
const TResStringRec kxSBAR_GDIPLUSNEEDED{u"%s requires the 2-D graphics library"};
const TResStringRec kxSBAR_RIBBONMORETHANONE{u"Ribbonmorethanone"};
const TResStringRec kxSBAR_RIBBONBADOWNER{u"Ribbonbadowner"};
const TResStringRec kxSBAR_RIBBONBADPARENT{u"Ribbonbadparent"};
const TResStringRec kxSBAR_RIBBONADDTAB{u"Ribbonaddtab"};
const TResStringRec kxSBAR_RIBBONDELETETAB{u"Ribbondeletetab"};
const TResStringRec kxSBAR_RIBBONADDEMPTYGROUP{u"Ribbonaddemptygroup"};
const TResStringRec kxSBAR_RIBBONADDGROUPWITHTOOLBAR{u"Ribbonaddgroupwithtoolbar"};
const TResStringRec kxSBAR_RIBBONDELETEGROUP{u"Ribbondeletegroup"};
const TResStringRec kxSBAR_ACCESSIBILITY_RIBBONNAME{u"Accessibility ribbonname"};
const TResStringRec kxSBAR_ACCESSIBILITY_RIBBONTABCOLLECTIONNAME{u"Accessibility ribbontabcollectionname"};
// From here to the end the names begin with skx and use mixed case. The spelling matters, since
// the table holds the same identifiers as strings. The block has 44 records, 39 for the
// customization form and 5 for the color gallery, and takes the table numbers 64453 to 64496.
const TResStringRec skxRibbonCustomizationFormAddErrorMsg{u"Add error msg"};
const TResStringRec skxRibbonCustomizationFormAllCommands{u"All commands"};
const TResStringRec skxRibbonCustomizationFormAllTabs{u"All tabs"};
const TResStringRec skxRibbonCustomizationFormBeginGroup{u"Begin group"};
const TResStringRec skxRibbonCustomizationFormCommandsNotInTheRibbon{u"Commands not in the ribbon"};
const TResStringRec skxRibbonCustomizationFormCustomElementSuffix{u"Custom element suffix"};
const TResStringRec skxRibbonCustomizationFormCustomGroups{u"Custom groups"};
const TResStringRec skxRibbonCustomizationFormCustomTabsAndGroups{u"Custom tabs and groups"};
const TResStringRec skxRibbonCustomizationFormDelimiterContextTab{u"Delimiter context tab"};
const TResStringRec skxRibbonCustomizationFormDisplayName{u"Display name"};
const TResStringRec skxRibbonCustomizationFormMainTabs{u"Main tabs"};
const TResStringRec skxRibbonCustomizationFormNewContext{u"New context"};
const TResStringRec skxRibbonCustomizationFormNewGroup{u"New group"};
const TResStringRec skxRibbonCustomizationFormNewTab{u"New tab"};
// Not the same record as skxRibbonCustomizationFormCaptionRename below: the two are stored with
// 64467 and 64484. The form has 17 names without "Caption" followed by 22 with it, and it pays to
// check which half a name comes from.
const TResStringRec skxRibbonCustomizationFormRename{u"Rename"};
const TResStringRec skxRibbonCustomizationFormTabSuffix{u"Tab suffix"};
const TResStringRec skxRibbonCustomizationFormToolTabs{u"Tool tabs"};
const TResStringRec skxRibbonCustomizationFormCaptionAdd{u"Caption add"};
const TResStringRec skxRibbonCustomizationFormCaptionAddNewContext{u"Caption add new context"};
const TResStringRec skxRibbonCustomizationFormCaptionAddNewGroup{u"Caption add new group"};
const TResStringRec skxRibbonCustomizationFormCaptionAddNewTab{u"Caption add new tab"};
const TResStringRec skxRibbonCustomizationFormCaptionCancel{u"Caption cancel"};
const TResStringRec skxRibbonCustomizationFormCaptionCommandsSource{u"Caption commands source"};
const TResStringRec skxRibbonCustomizationFormCaptionMoveDown{u"Caption move down"};
const TResStringRec skxRibbonCustomizationFormCaptionMoveUp{u"Caption move up"};
const TResStringRec skxRibbonCustomizationFormCaptionNewElement{u"Caption new element"};
const TResStringRec skxRibbonCustomizationFormCaptionOK{u"Caption o k"};
const TResStringRec skxRibbonCustomizationFormCaptionQuickAccessToolbar{u"Caption quick access toolbar"};
const TResStringRec skxRibbonCustomizationFormCaptionQuickAccessToolbarShowBelowRibbon{
    u"Caption quick access toolbar show below ribbon"};
const TResStringRec skxRibbonCustomizationFormCaptionQuickAccessToolbarTitle{
    u"Caption quick access toolbar title"};
const TResStringRec skxRibbonCustomizationFormCaptionRemove{u"Caption remove"};
const TResStringRec skxRibbonCustomizationFormCaptionRename{u"Caption rename"};
const TResStringRec skxRibbonCustomizationFormCaptionReset{u"Caption reset"};
const TResStringRec skxRibbonCustomizationFormCaptionResetAllCustomizations{
    u"Caption reset all customizations"};
const TResStringRec skxRibbonCustomizationFormCaptionResetOnlySelectedTab{u"Caption reset only selected tab"};
const TResStringRec skxRibbonCustomizationFormCaptionResetSelectedTab{u"Caption reset selected tab"};
const TResStringRec skxRibbonCustomizationFormCaptionRibbonTitle{u"Caption ribbon title"};
const TResStringRec skxRibbonCustomizationFormCaptionRibbonSource{u"Caption ribbon source"};
const TResStringRec skxRibbonCustomizationFormCaptionShowTab{u"Caption show tab"};
// The last five names drop "CustomizationForm" and belong to the color gallery. They are also the
// end of the table, so a text added after them extends the run of numbers without disturbing any
// existing entry.
const TResStringRec skxRibbonColorGalleryAutoColor{u"Color gallery auto color"};
const TResStringRec skxRibbonColorGalleryMoreColors{u"Color gallery more colors"};
const TResStringRec skxRibbonColorGalleryGroupCustomColors{u"Color gallery group custom colors"};
const TResStringRec skxRibbonColorGalleryGroupStandardColors{u"Color gallery group standard colors"};
const TResStringRec skxRibbonColorGalleryGroupThemeColors{u"Color gallery group theme colors"};

// The second const makes the pointer itself constant, so the name cannot be redirected at run
// time. Being initialized from a literal, it has its value before any constructor of a static
// object runs, and Registration can rely on it. It identifies the product under which the texts
// are registered, so changing it moves all of them to another name.
const char16_t* const kxBarStrsProductName = u"KavrinBars";

// An entry holds the lookup name, the record's address and a number that rises by one from 64240
// to 64496, so number minus 64240 is the array index: kxSBAR_OK with 64366 stands at index 126.
// That makes 257 entries, which kxBarResourceStringCount must equal. Too small a count does not
// compile, but too large a count does, and leaves null names and addresses at the end that would
// be passed on. The name is a hand-written copy of the identifier, and the compiler does not
// notice if the two drift apart. Storing addresses is sound because the records live as long as
// the program.
const TkxBarResourceStringEntry kxBarResourceStrings[kxBarResourceStringCount] = {
    {u"kxSBAR_LOOKUPDIALOGCAPTION", &kxSBAR_LOOKUPDIALOGCAPTION, 64240},
    {u"kxSBAR_LOOKUPDIALOGOK", &kxSBAR_LOOKUPDIALOGOK, 64241},
    {u"kxSBAR_LOOKUPDIALOGCANCEL", &kxSBAR_LOOKUPDIALOGCANCEL, 64242},
    {u"kxSBAR_DIALOGOK", &kxSBAR_DIALOGOK, 64243},
    {u"kxSBAR_DIALOGCANCEL", &kxSBAR_DIALOGCANCEL, 64244},
    {u"kxSBAR_COLOR_STR_0", &kxSBAR_COLOR_STR_0, 64245},
    {u"kxSBAR_COLOR_STR_1", &kxSBAR_COLOR_STR_1, 64246},
    {u"kxSBAR_COLOR_STR_2", &kxSBAR_COLOR_STR_2, 64247},
    {u"kxSBAR_COLOR_STR_3", &kxSBAR_COLOR_STR_3, 64248},
    {u"kxSBAR_COLOR_STR_4", &kxSBAR_COLOR_STR_4, 64249},
    {u"kxSBAR_COLOR_STR_5", &kxSBAR_COLOR_STR_5, 64250},
    {u"kxSBAR_COLOR_STR_6", &kxSBAR_COLOR_STR_6, 64251},
    {u"kxSBAR_COLOR_STR_7", &kxSBAR_COLOR_STR_7, 64252},
    {u"kxSBAR_COLOR_STR_8", &kxSBAR_COLOR_STR_8, 64253},
    {u"kxSBAR_COLOR_STR_9", &kxSBAR_COLOR_STR_9, 64254},
    {u"kxSBAR_COLOR_STR_10", &kxSBAR_COLOR_STR_10, 64255},
    {u"kxSBAR_COLOR_STR_11", &kxSBAR_COLOR_STR_11, 64256},
    {u"kxSBAR_COLOR_STR_12", &kxSBAR_COLOR_STR_12, 64257},
    {u"kxSBAR_COLOR_STR_13", &kxSBAR_COLOR_STR_13, 64258},
    {u"kxSBAR_COLOR_STR_14", &kxSBAR_COLOR_STR_14, 64259},
    {u"kxSBAR_COLOR_STR_15", &kxSBAR_COLOR_STR_15, 64260},
    {u"kxSBAR_COLORAUTOTEXT", &kxSBAR_COLORAUTOTEXT, 64261},
    {u"kxSBAR_COLORCUSTOMTEXT", &kxSBAR_COLORCUSTOMTEXT, 64262},
    {u"kxSBAR_DATETODAY", &kxSBAR_DATETODAY, 64263},
    {u"kxSBAR_DATECLEAR", &kxSBAR_DATECLEAR, 64264},
    {u"kxSBAR_DATEDIALOGCAPTION", &kxSBAR_DATEDIALOGCAPTION, 64265},
    {u"kxSBAR_TREEVIEWDIALOGCAPTION", &kxSBAR_TREEVIEWDIALOGCAPTION, 64266},
    {u"kxSBAR_IMAGEDIALOGCAPTION", &kxSBAR_IMAGEDIALOGCAPTION, 64267},
    {u"kxSBAR_IMAGEINDEX", &kxSBAR_IMAGEINDEX, 64268},
    {u"kxSBAR_IMAGETEXT", &kxSBAR_IMAGETEXT, 64269},
    {u"kxSBAR_PLACEFORCONTROL", &kxSBAR_PLACEFORCONTROL, 64270},
    {u"kxSBAR_CANTASSIGNCONTROL", &kxSBAR_CANTASSIGNCONTROL, 64271},
    {u"kxSBAR_GXEDITVALUEDIALOGCAPTION", &kxSBAR_GXEDITVALUEDIALOGCAPTION, 64272},
    {u"kxSBAR_WANTTORESETTOOLBAR", &kxSBAR_WANTTORESETTOOLBAR, 64273},
    {u"kxSBAR_WANTTORESETUSAGEDATA", &kxSBAR_WANTTORESETUSAGEDATA, 64274},
    {u"kxSBAR_BARMANAGERMORETHANONE", &kxSBAR_BARMANAGERMORETHANONE, 64275},
    {u"kxSBAR_BARMANAGERBADOWNER", &kxSBAR_BARMANAGERBADOWNER, 64276},
    {u"kxSBAR_NOBARMANAGERS", &kxSBAR_NOBARMANAGERS, 64277},
    {u"kxSBAR_WANTTODELETETOOLBAR", &kxSBAR_WANTTODELETETOOLBAR, 64278},
    {u"kxSBAR_WANTTODELETETOOLBARS", &kxSBAR_WANTTODELETETOOLBARS, 64279},
    {u"kxSBAR_WANTTODELETECATEGORY", &kxSBAR_WANTTODELETECATEGORY, 64280},
    {u"kxSBAR_WANTTOCLEARCOMMANDS", &kxSBAR_WANTTOCLEARCOMMANDS, 64281},
    {u"kxSBAR_RECURSIVEMENUS", &kxSBAR_RECURSIVEMENUS, 64282},
    {u"kxSBAR_COMMANDNAMECANNOTBEBLANK", &kxSBAR_COMMANDNAMECANNOTBEBLANK, 64283},
    {u"kxSBAR_TOOLBAREXISTS", &kxSBAR_TOOLBAREXISTS, 64284},
    {u"kxSBAR_RECURSIVEGROUPS", &kxSBAR_RECURSIVEGROUPS, 64285},
    {u"kxSBAR_WANTTODELETECOMPLEXITEM", &kxSBAR_WANTTODELETECOMPLEXITEM, 64286},
    {u"kxSBAR_CANTPLACEQUICKACCESSGROUPBUTTON", &kxSBAR_CANTPLACEQUICKACCESSGROUPBUTTON, 64287},
    {u"kxSBAR_QUICKACCESSGROUPBUTTONTOOLBARNOTDOCKEDINRIBBON",
     &kxSBAR_QUICKACCESSGROUPBUTTONTOOLBARNOTDOCKEDINRIBBON, 64288},
    {u"kxSBAR_QUICKACCESSALREADYHASGROUPBUTTON", &kxSBAR_QUICKACCESSALREADYHASGROUPBUTTON, 64289},
    {u"kxSBAR_CANTPLACESEPARATOR", &kxSBAR_CANTPLACESEPARATOR, 64290},
    {u"kxSBAR_CANTPLACERIBBONGALLERY", &kxSBAR_CANTPLACERIBBONGALLERY, 64291},
    {u"kxSBAR_CANTPLACESKINCHOOSERGALLERY", &kxSBAR_CANTPLACESKINCHOOSERGALLERY, 64292},
    {u"kxSBAR_CANTMERGEBARMANAGER", &kxSBAR_CANTMERGEBARMANAGER, 64293},
    {u"kxSBAR_CANTMERGETOOLBAR", &kxSBAR_CANTMERGETOOLBAR, 64294},
    {u"kxSBAR_CANTMERGEWITHMERGEDTOOLBAR", &kxSBAR_CANTMERGEWITHMERGEDTOOLBAR, 64295},
    {u"kxSBAR_CANTUNMERGETOOLBAR", &kxSBAR_CANTUNMERGETOOLBAR, 64296},
    {u"kxSBAR_ONEOFTOOLBARSALREADYMERGED", &kxSBAR_ONEOFTOOLBARSALREADYMERGED, 64297},
    {u"kxSBAR_ONEOFTOOLBARSHASMERGEDTOOLBARS", &kxSBAR_ONEOFTOOLBARSHASMERGEDTOOLBARS, 64298},
    {u"kxSBAR_TOOLBARHASMERGEDTOOLBARS", &kxSBAR_TOOLBARHASMERGEDTOOLBARS, 64299},
    {u"kxSBAR_TOOLBARSALREADYMERGED", &kxSBAR_TOOLBARSALREADYMERGED, 64300},
    {u"kxSBAR_TOOLBARSARENOTMERGED", &kxSBAR_TOOLBARSARENOTMERGED, 64301},
    {u"kxSBAR_RIBBONCANTMERGE", &kxSBAR_RIBBONCANTMERGE, 64302},
    {u"kxSBAR_RIBBONCANTMERGETAB", &kxSBAR_RIBBONCANTMERGETAB, 64303},
    {u"kxSBAR_RIBBONCANTMERGEWITHOUTBARMANAGER", &kxSBAR_RIBBONCANTMERGEWITHOUTBARMANAGER, 64304},
    {u"kxSBAR_RIBBONCANTUNMERGE", &kxSBAR_RIBBONCANTUNMERGE, 64305},
    {u"kxSBAR_RIBBONCANTUNMERGETAB", &kxSBAR_RIBBONCANTUNMERGETAB, 64306},
    {u"kxSBAR_RIBBONONEOFTABGROUPSALREADYMERGED", &kxSBAR_RIBBONONEOFTABGROUPSALREADYMERGED, 64307},
    {u"kxSBAR_RIBBONSARENOTMERGED", &kxSBAR_RIBBONSARENOTMERGED, 64308},
    {u"kxSBAR_RIBBONTABSARENOTMERGED", &kxSBAR_RIBBONTABSARENOTMERGED, 64309},
    {u"kxSBAR_RIBBON_MINIMIZERIBBON", &kxSBAR_RIBBON_MINIMIZERIBBON, 64310},
    {u"kxSBAR_RIBBON_RESTORERIBBON", &kxSBAR_RIBBON_RESTORERIBBON, 64311},
    {u"kxSBAR_RIBBON_PINRIBBON", &kxSBAR_RIBBON_PINRIBBON, 64312},
    {u"kxSBAR_RIBBONFORM_CLOSE", &kxSBAR_RIBBONFORM_CLOSE, 64313},
    {u"kxSBAR_RIBBONFORM_DISPLAYOPTIONS", &kxSBAR_RIBBONFORM_DISPLAYOPTIONS, 64314},
    {u"kxSBAR_RIBBONFORM_HELP", &kxSBAR_RIBBONFORM_HELP, 64315},
    {u"kxSBAR_RIBBONFORM_MAXIMIZE", &kxSBAR_RIBBONFORM_MAXIMIZE, 64316},
    {u"kxSBAR_RIBBONFORM_MINIMIZE", &kxSBAR_RIBBONFORM_MINIMIZE, 64317},
    {u"kxSBAR_RIBBONFORM_RESTOREDOWN", &kxSBAR_RIBBONFORM_RESTOREDOWN, 64318},
    {u"kxSBAR_RIBBONFORM_RESTOREUP", &kxSBAR_RIBBONFORM_RESTOREUP, 64319},
    {u"kxSBAR_RIBBONDISPLAYOPTIONS_AUTOHIDERIBBON_CAPTION",
     &kxSBAR_RIBBONDISPLAYOPTIONS_AUTOHIDERIBBON_CAPTION, 64320},
    {u"kxSBAR_RIBBONDISPLAYOPTIONS_AUTOHIDERIBBON_DESCRIPTION",
     &kxSBAR_RIBBONDISPLAYOPTIONS_AUTOHIDERIBBON_DESCRIPTION, 64321},
    {u"kxSBAR_RIBBONDISPLAYOPTIONS_SHOWTABS_CAPTION", &kxSBAR_RIBBONDISPLAYOPTIONS_SHOWTABS_CAPTION, 64322},
    {u"kxSBAR_RIBBONDISPLAYOPTIONS_SHOWTABS_DESCRIPTION", &kxSBAR_RIBBONDISPLAYOPTIONS_SHOWTABS_DESCRIPTION,
     64323},
    {u"kxSBAR_RIBBONDISPLAYOPTIONS_SHOWTABSANDCOMMANDS_CAPTION",
     &kxSBAR_RIBBONDISPLAYOPTIONS_SHOWTABSANDCOMMANDS_CAPTION, 64324},
    {u"kxSBAR_RIBBONDISPLAYOPTIONS_SHOWTABSANDCOMMANDS_DESCRIPTION",
     &kxSBAR_RIBBONDISPLAYOPTIONS_SHOWTABSANDCOMMANDS_DESCRIPTION, 64325},
    {u"kxSBAR_DEFAULTCATEGORYNAME", &kxSBAR_DEFAULTCATEGORYNAME, 64326},
    {u"kxSBAR_NEWBUTTONCAPTION", &kxSBAR_NEWBUTTONCAPTION, 64327},
    {u"kxSBAR_NEWITEMCAPTION", &kxSBAR_NEWITEMCAPTION, 64328},
    {u"kxSBAR_NEWRIBBONGALLERYITEMCAPTION", &kxSBAR_NEWRIBBONGALLERYITEMCAPTION, 64329},
    {u"kxSBAR_NEWSEPARATORCAPTION", &kxSBAR_NEWSEPARATORCAPTION, 64330},
    {u"kxSBAR_NEWSUBITEMCAPTION", &kxSBAR_NEWSUBITEMCAPTION, 64331},
    {u"kxSBAR_CP_ADDSUBITEM", &kxSBAR_CP_ADDSUBITEM, 64332},
    {u"kxSBAR_CP_ADDBUTTON", &kxSBAR_CP_ADDBUTTON, 64333},
    {u"kxSBAR_CP_ADDLARGEBUTTON", &kxSBAR_CP_ADDLARGEBUTTON, 64334},
    {u"kxSBAR_CP_ADDSEPARATOR", &kxSBAR_CP_ADDSEPARATOR, 64335},
    {u"kxSBAR_CP_ADDKXITEM", &kxSBAR_CP_ADDKXITEM, 64336},
    {u"kxSBAR_CP_ADDGXITEM", &kxSBAR_CP_ADDGXITEM, 64337},
    {u"kxSBAR_CP_ADDGROUPBUTTON", &kxSBAR_CP_ADDGROUPBUTTON, 64338},
    {u"kxSBAR_CP_DELETEITEM", &kxSBAR_CP_DELETEITEM, 64339},
    {u"kxSBAR_CP_DELETELINK", &kxSBAR_CP_DELETELINK, 64340},
    {u"kxSBAR_CP_RESET", &kxSBAR_CP_RESET, 64341},
    {u"kxSBAR_CP_DELETE", &kxSBAR_CP_DELETE, 64342},
    {u"kxSBAR_CP_NAME", &kxSBAR_CP_NAME, 64343},
    {u"kxSBAR_CP_CAPTION", &kxSBAR_CP_CAPTION, 64344},
    {u"kxSBAR_CP_BUTTONPAINTSTYLEMENU", &kxSBAR_CP_BUTTONPAINTSTYLEMENU, 64345},
    {u"kxSBAR_CP_DEFAULTSTYLE", &kxSBAR_CP_DEFAULTSTYLE, 64346},
    {u"kxSBAR_CP_TEXTONLYALWAYS", &kxSBAR_CP_TEXTONLYALWAYS, 64347},
    {u"kxSBAR_CP_TEXTONLYINMENUS", &kxSBAR_CP_TEXTONLYINMENUS, 64348},
    {u"kxSBAR_CP_IMAGEANDTEXT", &kxSBAR_CP_IMAGEANDTEXT, 64349},
    {u"kxSBAR_CP_BEGINAGROUP", &kxSBAR_CP_BEGINAGROUP, 64350},
    {u"kxSBAR_CP_VISIBLE", &kxSBAR_CP_VISIBLE, 64351},
    {u"kxSBAR_CP_MOSTRECENTLYUSED", &kxSBAR_CP_MOSTRECENTLYUSED, 64352},
    {u"kxSBAR_CP_DISTRIBUTED", &kxSBAR_CP_DISTRIBUTED, 64353},
    {u"kxSBAR_CP_POSITIONMENU", &kxSBAR_CP_POSITIONMENU, 64354},
    {u"kxSBAR_CP_VIEWLEVELSMENU", &kxSBAR_CP_VIEWLEVELSMENU, 64355},
    {u"kxSBAR_CP_ALLVIEWLEVELS", &kxSBAR_CP_ALLVIEWLEVELS, 64356},
    {u"kxSBAR_CP_SINGLEVIEWLEVELITEMSUFFIX", &kxSBAR_CP_SINGLEVIEWLEVELITEMSUFFIX, 64357},
    {u"kxSBAR_CP_BUTTONGROUPMENU", &kxSBAR_CP_BUTTONGROUPMENU, 64358},
    {u"kxSBAR_CP_BUTTONGROUP", &kxSBAR_CP_BUTTONGROUP, 64359},
    {u"kxSBAR_CP_BUTTONUNGROUP", &kxSBAR_CP_BUTTONUNGROUP, 64360},
    {u"kxSBAR_ADDEX", &kxSBAR_ADDEX, 64361},
    {u"kxSBAR_RENAMEEX", &kxSBAR_RENAMEEX, 64362},
    {u"kxSBAR_DELETE", &kxSBAR_DELETE, 64363},
    {u"kxSBAR_CLEAR", &kxSBAR_CLEAR, 64364},
    {u"kxSBAR_VISIBLE", &kxSBAR_VISIBLE, 64365},
    {u"kxSBAR_OK", &kxSBAR_OK, 64366},
    {u"kxSBAR_CANCEL", &kxSBAR_CANCEL, 64367},
    {u"kxSBAR_SUBMENUEDITOR", &kxSBAR_SUBMENUEDITOR, 64368},
    {u"kxSBAR_SUBMENUEDITORCAPTION", &kxSBAR_SUBMENUEDITORCAPTION, 64369},
    {u"kxSBAR_INSERTEX", &kxSBAR_INSERTEX, 64370},
    {u"kxSBAR_MOVEUP", &kxSBAR_MOVEUP, 64371},
    {u"kxSBAR_MOVEDOWN", &kxSBAR_MOVEDOWN, 64372},
    {u"kxSBAR_POPUPMENUEDITOR", &kxSBAR_POPUPMENUEDITOR, 64373},
    {u"kxSBAR_TABSHEET1", &kxSBAR_TABSHEET1, 64374},
    {u"kxSBAR_TABSHEET2", &kxSBAR_TABSHEET2, 64375},
    {u"kxSBAR_TABSHEET3", &kxSBAR_TABSHEET3, 64376},
    {u"kxSBAR_TOOLBARS", &kxSBAR_TOOLBARS, 64377},
    {u"kxSBAR_TNEW", &kxSBAR_TNEW, 64378},
    {u"kxSBAR_TRENAME", &kxSBAR_TRENAME, 64379},
    {u"kxSBAR_TDELETE", &kxSBAR_TDELETE, 64380},
    {u"kxSBAR_TRESET", &kxSBAR_TRESET, 64381},
    {u"kxSBAR_CLOSE", &kxSBAR_CLOSE, 64382},
    {u"kxSBAR_CAPTION", &kxSBAR_CAPTION, 64383},
    {u"kxSBAR_CATEGORIES", &kxSBAR_CATEGORIES, 64384},
    {u"kxSBAR_COMMANDS", &kxSBAR_COMMANDS, 64385},
    {u"kxSBAR_DESCRIPTION", &kxSBAR_DESCRIPTION, 64386},
    {u"kxSBAR_MDIMINIMIZE", &kxSBAR_MDIMINIMIZE, 64387},
    {u"kxSBAR_MDIRESTORE", &kxSBAR_MDIRESTORE, 64388},
    {u"kxSBAR_MDICLOSE", &kxSBAR_MDICLOSE, 64389},
    {u"kxSBAR_CUSTOMIZE", &kxSBAR_CUSTOMIZE, 64390},
    {u"kxSBAR_ADDREMOVEBUTTONS", &kxSBAR_ADDREMOVEBUTTONS, 64391},
    {u"kxSBAR_MOREBUTTONS", &kxSBAR_MOREBUTTONS, 64392},
    {u"kxSBAR_RESETTOOLBAR", &kxSBAR_RESETTOOLBAR, 64393},
    {u"kxSBAR_EXPAND", &kxSBAR_EXPAND, 64394},
    {u"kxSBAR_DRAGTOMAKEMENUFLOAT", &kxSBAR_DRAGTOMAKEMENUFLOAT, 64395},
    {u"kxSBAR_MORECOMMANDS", &kxSBAR_MORECOMMANDS, 64396},
    {u"kxSBAR_SHOWBELOWRIBBON", &kxSBAR_SHOWBELOWRIBBON, 64397},
    {u"kxSBAR_SHOWABOVERIBBON", &kxSBAR_SHOWABOVERIBBON, 64398},
    {u"kxSBAR_MINIMIZERIBBON", &kxSBAR_MINIMIZERIBBON, 64399},
    {u"kxSBAR_CUSTOMIZERIBBON", &kxSBAR_CUSTOMIZERIBBON, 64400},
    {u"kxSBAR_CUSTOMIZERIBBONQAT", &kxSBAR_CUSTOMIZERIBBONQAT, 64401},
    {u"kxSBAR_ADDTOQAT", &kxSBAR_ADDTOQAT, 64402},
    {u"kxSBAR_ADDTOQATITEMNAME", &kxSBAR_ADDTOQATITEMNAME, 64403},
    {u"kxSBAR_REMOVEFROMQAT", &kxSBAR_REMOVEFROMQAT, 64404},
    {u"kxSBAR_CUSTOMIZEQAT", &kxSBAR_CUSTOMIZEQAT, 64405},
    {u"kxSBAR_ADDGALLERYNAME", &kxSBAR_ADDGALLERYNAME, 64406},
    {u"kxSBAR_SHOWALLGALLERYGROUPS", &kxSBAR_SHOWALLGALLERYGROUPS, 64407},
    {u"kxSBAR_HIDEALLGALLERYGROUPS", &kxSBAR_HIDEALLGALLERYGROUPS, 64408},
    {u"kxSBAR_CLEARGALLERYFILTER", &kxSBAR_CLEARGALLERYFILTER, 64409},
    {u"kxSBAR_GALLERYEMPTYFILTERCAPTION", &kxSBAR_GALLERYEMPTYFILTERCAPTION, 64410},
    {u"kxSBAR_PIN", &kxSBAR_PIN, 64411},
    {u"kxSBAR_UNPIN", &kxSBAR_UNPIN, 64412},
    {u"kxSBAR_TOOLBARNEWNAME", &kxSBAR_TOOLBARNEWNAME, 64413},
    {u"kxSBAR_CATEGORYADD", &kxSBAR_CATEGORYADD, 64414},
    {u"kxSBAR_CATEGORYINSERT", &kxSBAR_CATEGORYINSERT, 64415},
    {u"kxSBAR_CATEGORYRENAME", &kxSBAR_CATEGORYRENAME, 64416},
    {u"kxSBAR_TOOLBARADD", &kxSBAR_TOOLBARADD, 64417},
    {u"kxSBAR_TOOLBARRENAME", &kxSBAR_TOOLBARRENAME, 64418},
    {u"kxSBAR_CATEGORYNAME", &kxSBAR_CATEGORYNAME, 64419},
    {u"kxSBAR_TOOLBARNAME", &kxSBAR_TOOLBARNAME, 64420},
    {u"kxSBAR_CUSTOMIZINGFORM", &kxSBAR_CUSTOMIZINGFORM, 64421},
    {u"kxSBAR_MODIFY", &kxSBAR_MODIFY, 64422},
    {u"kxSBAR_PERSMENUSANDTOOLBARS", &kxSBAR_PERSMENUSANDTOOLBARS, 64423},
    {u"kxSBAR_MENUSSHOWRECENTITEMS", &kxSBAR_MENUSSHOWRECENTITEMS, 64424},
    {u"kxSBAR_SHOWFULLMENUSAFTERDELAY", &kxSBAR_SHOWFULLMENUSAFTERDELAY, 64425},
    {u"kxSBAR_RESETUSAGEDATA", &kxSBAR_RESETUSAGEDATA, 64426},
    {u"kxSBAR_OTHEROPTIONS", &kxSBAR_OTHEROPTIONS, 64427},
    {u"kxSBAR_LARGEICONS", &kxSBAR_LARGEICONS, 64428},
    {u"kxSBAR_HINTOPT1", &kxSBAR_HINTOPT1, 64429},
    {u"kxSBAR_HINTOPT2", &kxSBAR_HINTOPT2, 64430},
    {u"kxSBAR_MENUANIMATIONS", &kxSBAR_MENUANIMATIONS, 64431},
    {u"kxSBAR_MENUANIM1", &kxSBAR_MENUANIM1, 64432},
    {u"kxSBAR_MENUANIM2", &kxSBAR_MENUANIM2, 64433},
    {u"kxSBAR_MENUANIM3", &kxSBAR_MENUANIM3, 64434},
    {u"kxSBAR_MENUANIM4", &kxSBAR_MENUANIM4, 64435},
    {u"kxSBAR_MENUANIM5", &kxSBAR_MENUANIM5, 64436},
    {u"kxSBAR_CANTFINDBARMANAGERFORSTATUSBAR", &kxSBAR_CANTFINDBARMANAGERFORSTATUSBAR, 64437},
    {u"kxSBAR_BUTTONDEFAULTACTIONDESCRIPTION", &kxSBAR_BUTTONDEFAULTACTIONDESCRIPTION, 64438},
    {u"SBlob", &SBlob, 64439},
    {u"kxSBAR_EXTRAPANEHEADER", &kxSBAR_EXTRAPANEHEADER, 64440},
    {u"kxSBAR_APPMENUOUTSIDERIBBON", &kxSBAR_APPMENUOUTSIDERIBBON, 64441},
    {u"kxSBAR_GDIPLUSNEEDED", &kxSBAR_GDIPLUSNEEDED, 64442},
    {u"kxSBAR_RIBBONMORETHANONE", &kxSBAR_RIBBONMORETHANONE, 64443},
    {u"kxSBAR_RIBBONBADOWNER", &kxSBAR_RIBBONBADOWNER, 64444},
    {u"kxSBAR_RIBBONBADPARENT", &kxSBAR_RIBBONBADPARENT, 64445},
    {u"kxSBAR_RIBBONADDTAB", &kxSBAR_RIBBONADDTAB, 64446},
    {u"kxSBAR_RIBBONDELETETAB", &kxSBAR_RIBBONDELETETAB, 64447},
    {u"kxSBAR_RIBBONADDEMPTYGROUP", &kxSBAR_RIBBONADDEMPTYGROUP, 64448},
    {u"kxSBAR_RIBBONADDGROUPWITHTOOLBAR", &kxSBAR_RIBBONADDGROUPWITHTOOLBAR, 64449},
    {u"kxSBAR_RIBBONDELETEGROUP", &kxSBAR_RIBBONDELETEGROUP, 64450},
    {u"kxSBAR_ACCESSIBILITY_RIBBONNAME", &kxSBAR_ACCESSIBILITY_RIBBONNAME, 64451},
    {u"kxSBAR_ACCESSIBILITY_RIBBONTABCOLLECTIONNAME", &kxSBAR_ACCESSIBILITY_RIBBONTABCOLLECTIONNAME, 64452},
    {u"skxRibbonCustomizationFormAddErrorMsg", &skxRibbonCustomizationFormAddErrorMsg, 64453},
    {u"skxRibbonCustomizationFormAllCommands", &skxRibbonCustomizationFormAllCommands, 64454},
    {u"skxRibbonCustomizationFormAllTabs", &skxRibbonCustomizationFormAllTabs, 64455},
    {u"skxRibbonCustomizationFormBeginGroup", &skxRibbonCustomizationFormBeginGroup, 64456},
    {u"skxRibbonCustomizationFormCommandsNotInTheRibbon", &skxRibbonCustomizationFormCommandsNotInTheRibbon,
     64457},
    {u"skxRibbonCustomizationFormCustomElementSuffix", &skxRibbonCustomizationFormCustomElementSuffix, 64458},
    {u"skxRibbonCustomizationFormCustomGroups", &skxRibbonCustomizationFormCustomGroups, 64459},
    {u"skxRibbonCustomizationFormCustomTabsAndGroups", &skxRibbonCustomizationFormCustomTabsAndGroups, 64460},
    {u"skxRibbonCustomizationFormDelimiterContextTab", &skxRibbonCustomizationFormDelimiterContextTab, 64461},
    {u"skxRibbonCustomizationFormDisplayName", &skxRibbonCustomizationFormDisplayName, 64462},
    {u"skxRibbonCustomizationFormMainTabs", &skxRibbonCustomizationFormMainTabs, 64463},
    {u"skxRibbonCustomizationFormNewContext", &skxRibbonCustomizationFormNewContext, 64464},
    {u"skxRibbonCustomizationFormNewGroup", &skxRibbonCustomizationFormNewGroup, 64465},
    {u"skxRibbonCustomizationFormNewTab", &skxRibbonCustomizationFormNewTab, 64466},
    {u"skxRibbonCustomizationFormRename", &skxRibbonCustomizationFormRename, 64467},
    {u"skxRibbonCustomizationFormTabSuffix", &skxRibbonCustomizationFormTabSuffix, 64468},
    {u"skxRibbonCustomizationFormToolTabs", &skxRibbonCustomizationFormToolTabs, 64469},
    {u"skxRibbonCustomizationFormCaptionAdd", &skxRibbonCustomizationFormCaptionAdd, 64470},
    {u"skxRibbonCustomizationFormCaptionAddNewContext", &skxRibbonCustomizationFormCaptionAddNewContext,
     64471},
    {u"skxRibbonCustomizationFormCaptionAddNewGroup", &skxRibbonCustomizationFormCaptionAddNewGroup, 64472},
    {u"skxRibbonCustomizationFormCaptionAddNewTab", &skxRibbonCustomizationFormCaptionAddNewTab, 64473},
    {u"skxRibbonCustomizationFormCaptionCancel", &skxRibbonCustomizationFormCaptionCancel, 64474},
    {u"skxRibbonCustomizationFormCaptionCommandsSource", &skxRibbonCustomizationFormCaptionCommandsSource,
     64475},
    {u"skxRibbonCustomizationFormCaptionMoveDown", &skxRibbonCustomizationFormCaptionMoveDown, 64476},
    {u"skxRibbonCustomizationFormCaptionMoveUp", &skxRibbonCustomizationFormCaptionMoveUp, 64477},
    {u"skxRibbonCustomizationFormCaptionNewElement", &skxRibbonCustomizationFormCaptionNewElement, 64478},
    {u"skxRibbonCustomizationFormCaptionOK", &skxRibbonCustomizationFormCaptionOK, 64479},
    {u"skxRibbonCustomizationFormCaptionQuickAccessToolbar",
     &skxRibbonCustomizationFormCaptionQuickAccessToolbar, 64480},
    {u"skxRibbonCustomizationFormCaptionQuickAccessToolbarShowBelowRibbon",
     &skxRibbonCustomizationFormCaptionQuickAccessToolbarShowBelowRibbon, 64481},
    {u"skxRibbonCustomizationFormCaptionQuickAccessToolbarTitle",
     &skxRibbonCustomizationFormCaptionQuickAccessToolbarTitle, 64482},
    {u"skxRibbonCustomizationFormCaptionRemove", &skxRibbonCustomizationFormCaptionRemove, 64483},
    {u"skxRibbonCustomizationFormCaptionRename", &skxRibbonCustomizationFormCaptionRename, 64484},
    {u"skxRibbonCustomizationFormCaptionReset", &skxRibbonCustomizationFormCaptionReset, 64485},
    {u"skxRibbonCustomizationFormCaptionResetAllCustomizations",
     &skxRibbonCustomizationFormCaptionResetAllCustomizations, 64486},
    {u"skxRibbonCustomizationFormCaptionResetOnlySelectedTab",
     &skxRibbonCustomizationFormCaptionResetOnlySelectedTab, 64487},
    {u"skxRibbonCustomizationFormCaptionResetSelectedTab", &skxRibbonCustomizationFormCaptionResetSelectedTab,
     64488},
    {u"skxRibbonCustomizationFormCaptionRibbonTitle", &skxRibbonCustomizationFormCaptionRibbonTitle, 64489},
    {u"skxRibbonCustomizationFormCaptionRibbonSource", &skxRibbonCustomizationFormCaptionRibbonSource, 64490},
    {u"skxRibbonCustomizationFormCaptionShowTab", &skxRibbonCustomizationFormCaptionShowTab, 64491},
    {u"skxRibbonColorGalleryAutoColor", &skxRibbonColorGalleryAutoColor, 64492},
    {u"skxRibbonColorGalleryMoreColors", &skxRibbonColorGalleryMoreColors, 64493},
    {u"skxRibbonColorGalleryGroupCustomColors", &skxRibbonColorGalleryGroupCustomColors, 64494},
    {u"skxRibbonColorGalleryGroupStandardColors", &skxRibbonColorGalleryGroupStandardColors, 64495},
    {u"skxRibbonColorGalleryGroupThemeColors", &skxRibbonColorGalleryGroupThemeColors, 64496},
};

namespace {

// Fills a product with the bar texts. Its signature has to stay as it is because its address goes
// to Registration as a callback. The pointer is used without a test, so the caller must supply a
// valid product, which this function neither keeps nor deletes. It holds no state of its own: a
// second call hands over the same entries again, and what becomes of duplicates is up to Add.
void AddResourceStringNames(TkxProductResourceStrings* AProduct) {
  // The loop takes its bounds from the array type, so a longer table needs no change here. Entries
  // go by reference, without a copy, and in table order, from kxSBAR_LOOKUPDIALOGCAPTION to
  // skxRibbonColorGalleryGroupThemeColors. What is passed is the address of the record and not its
  // text, so the product is told about the very object that the rest of the code uses. The number
  // in the entry plays no part in this step.
  for (const TkxBarResourceStringEntry& E : kxBarResourceStrings)
    AProduct->Add(E.Name, E.Value);
}

// Nothing refers to this object by name; it exists for what its constructor does at start-up, so
// it must not be removed as unused. It has to stay below the texts and the table: statics in one
// source file are initialized in the order they are written, so even a constructor that calls the
// function at once finds them ready. Between source files that order is not fixed, and another
// file's static initializer cannot count on this registration having happened. The unnamed
// namespace keeps its very general name from clashing with a similar object elsewhere.
const TkxResourceStringsRegistration Registration(kxBarStrsProductName, &AddResourceStringNames);

} // namespace
