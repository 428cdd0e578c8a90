x = -a + b - c & "s" or d xor e
x = a * b / c \ d mod e and f
x = a = b : x = a <> b : x = a < b : x = a <= b : x = a > b : x = a >= b
x = a in [1, 3..5] : x = o is TObject
x = not a : x = (1 + 2) * 3
x = 0x1F + 1.5e-3 + "say ""hi"""
x = new TStringList : x = new TList(o)
x = o.Items[1, 2].Count(1, 2)
x = addressof Handler
x = <Table."Field">
x = 1 + _
  2
/\ a block
comment /\
