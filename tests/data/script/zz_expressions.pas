var a, b: Integer; c: Boolean; d: Variant;
begin
  a := -a + b - 3 * (b div 2) mod 4 / 1.5e3;
  c := not (a > b) and (a >= b) or (a < b) xor (a <= b);
  c := (a = b) or (a <> b) or (a in [1, 3..5]) or (d is TObject);
  a := a shl 2 shr 1 + $1F;
  d := <Customers."Name"> + 'x';
  d := @Twice;
  d := Obj.Items[a, b].Caption;
  d := Obj.Find('x').Text;
  Obj.Clear();
  Obj.Free
end.
