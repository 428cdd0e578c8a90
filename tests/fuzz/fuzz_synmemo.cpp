// The script editor: any script text, then any sequence of editing commands. Nothing may crash,
// the text keeps at least one line, the caret stays in its bounds, and the lazy colouring
// agrees with a full pass over the text.
//
// Input: one byte for the colouring (modulo the six syntax types), the script text in UTF-8 up
// to a zero byte, then the commands, one or two bytes each (see Run).
// Seeds: script/*.pas script/lang/*.bas
#include "FuzzSupport.h"

#include "designer/vuk_synmemo_model.h"
#include "platform/Interaction.h"

#include <algorithm>
#include <iterator>

namespace {

class TCommands {
public:
    TCommands(const uint8_t* data, size_t size) : FData(data), FSize(size) {}
    bool AtEnd() const { return FPos >= FSize; }
    uint8_t Next() { return FPos < FSize ? FData[FPos++] : 0; }

private:
    const uint8_t* FData;
    size_t FSize;
    size_t FPos = 0;
};

TShiftState ShiftOf(uint8_t bits) {
    TShiftState shift;
    if (bits & 1) shift.Include(ssShift);
    if (bits & 2) shift.Include(ssCtrl);
    return shift;
}

void Run(TvukSynMemoModel& m, TCommands& commands) {
    static const uint16_t moves[] = {vk::Left, vk::Right, vk::Up,   vk::Down, vk::Home,
                                     vk::End,  vk::Prior, vk::Next, vk::Tab,  vk::Return};
    static const QString insertions[] = {"\n", "{",  "}",  "(*", "*)",    "'",     "\"",
                                         "//", "/*", "*/", "  ", "begin", "\r\n x"};
    const uint8_t op = commands.Next();
    const uint8_t arg = commands.Next();
    switch (op % 14) {
    case 0:
        m.KeyDown(0, QChar(char16_t(32 + arg % 95)), {});
        break;
    case 1:
        m.KeyDown(moves[arg % std::size(moves)], QChar(), ShiftOf(arg >> 4));
        break;
    case 2:
        m.KeyDown(vk::Back, QChar(), {});
        break;
    case 3:
        m.KeyDown(vk::Delete, QChar(), ShiftOf(arg));
        break;
    case 4:
        m.KeyDown("YACXVZ" [arg % 6], QChar(), { ssCtrl });
        break;
    case 5:
        m.KeyDown(uint16_t('0' + arg % 10), QChar(), ShiftOf(2 | (arg >> 4)));
        break;
    case 6:
        m.SetPos(arg % 40, commands.Next() % 40);
        break;
    case 7:
        m.Select({arg % 40, commands.Next() % 40}, m.Pos());
        break;
    case 8:
        m.SetSelText(insertions[arg % std::size(insertions)]);
        break;
    case 9:
        m.Undo();
        break;
    case 10:
        m.Find(insertions[arg % std::size(insertions)]);
        break;
    case 11:
        m.MouseDown(mbLeft, (arg & 1) ? TShiftState{ssDouble} : TShiftState{}, float(arg),
                    float(commands.Next()));
        if (arg & 1) m.DblClick();
        break;
    case 12:
        m.MouseMove({ssLeft}, float(arg) - 20, float(commands.Next()) - 20);
        break;
    case 13:
        m.AddBookmark(int(arg % 40) - 1, arg % 11);
        m.MouseWheel((int(arg) - 128) * 4);
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInitialize();
    if (size == 0) return 0;
    const auto type = TSyntaxType(data[0] % 6);
    const uint8_t* text = data + 1;
    const uint8_t* end = data + size;
    const uint8_t* zero = std::find(text, end, uint8_t(0));

    TvukSynMemoModel m;
    m.SetSyntaxType(type);
    m.SetText(FuzzText(text, size_t(zero - text)).split(u'\n'));
    m.SetLayout({7.5f, 16.5f, 20, 20, 1, 300, 200});
    TCommands commands(zero == end ? end : zero + 1, size_t(end - (zero == end ? end : zero + 1)));
    // Colour a window now and then, so that edits meet colouring already done.
    for (int step = 0; !commands.AtEnd(); ++step) {
        Run(m, commands);
        // Select all, copy and paste again doubles the text: keep the clipboard small.
        if (ClipboardText().size() > 256) SetClipboardText(ClipboardText().left(256));
        if (step % 4 == 0)
            for (int line = m.Offset().Y; line < std::min(m.LineCount(), m.Offset().Y + 12); ++line)
                (void)m.Attributes(line);
    }

    FuzzCheck(m.LineCount() >= 1, "the text keeps a line");
    FuzzCheck(m.Pos().Y >= 1 && m.Pos().Y <= m.LineCount(), "the caret stays on a line");
    FuzzCheck(m.Pos().X >= 1 && m.Pos().X <= TvukSynMemoModel::MaxLength, "the caret stays in its columns");
    const QList<QByteArray> expected = vukHighlightLines(type, m.Text());
    for (int line = 0; line < m.LineCount(); ++line)
        FuzzCheckEqual(m.Attributes(line), expected[line], "lazy colouring agrees with a full pass");
    return 0;
}
